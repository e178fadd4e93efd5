#include "ODBC/AttributeStore.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/DiagManager.h"
#include "ODBC/ODBCTestSupport.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {
namespace {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

SQLPOINTER Bits(uintptr_t value) {
    return reinterpret_cast<SQLPOINTER>(value);
}

// Keeps what it is given and follows its parent, as the environment and connection stores do.
class PlainStore : public AttributeStore {
public:
    using AttributeStore::AttributeStore;
    void OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) override {
        SetAttribute(attribute, value, length);
    }
    void GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                      SQLINTEGER* stringLength) override {
        CopyAttributeDataToBuffer(&GetDiagnostics(), *FindValue(attribute), bufferLength, value,
                                  stringLength);
    }
    void SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) override {
        ReplaceValue(attribute, MakeAttributeData(value, Support::ATTR_UINT_NATIVE, length));
        NotifyListeners(attribute, value, length);
    }
    AttributeData* Value(SQLINTEGER attribute) { return FindValue(attribute); }
    AutoPtr<AttributeData> Replace(SQLINTEGER attribute, AutoPtr<AttributeData> value) {
        return ReplaceValue(attribute, std::move(value));
    }
};

class AttributeStoreTest : public ::testing::Test {
protected:
    Testing::ScopedPlatform platform;
    DiagManager diag{nullptr, orvex_wstring(u""), orvex_wstring(u"")};
};

TEST_F(AttributeStoreTest, IntegersAreTheLowBitsOfThePointerValue) {
    const uintptr_t value = 0xFFFFFFFF00012345u;
    EXPECT_EQ(AttributeStore::MakeAttributeData(Bits(value), Support::ATTR_INT16, 0)->GetInt16Value(),
              0x2345);
    EXPECT_EQ(AttributeStore::MakeAttributeData(Bits(0x18000), Support::ATTR_INT16, 0)->GetInt16Value(),
              -32768);
    EXPECT_EQ(AttributeStore::MakeAttributeData(Bits(value), Support::ATTR_UINT16, 0)->GetUInt16Value(),
              0x2345);
    EXPECT_EQ(AttributeStore::MakeAttributeData(Bits(value), Support::ATTR_UINT32, 0)->GetUInt32Value(),
              0x00012345u);
    EXPECT_EQ(AttributeStore::MakeAttributeData(Bits(0x1FFFFFFFFu), Support::ATTR_INT32, 0)->GetInt32Value(),
              -1);
    EXPECT_EQ(
        AttributeStore::MakeAttributeData(Bits(value), Support::ATTR_UINT_NATIVE, 0)->GetUIntNativeValue(),
        value);
    EXPECT_EQ(
        AttributeStore::MakeAttributeData(Bits(value), Support::ATTR_INT_NATIVE, 0)->GetIntNativeValue(),
        static_cast<int64_t>(value));
    int target = 0;
    EXPECT_EQ(AttributeStore::MakeAttributeData(&target, Support::ATTR_POINTER, 0)->GetPointerValue(),
              &target);
    EXPECT_THROW(AttributeStore::MakeAttributeData(nullptr, static_cast<Support::AttributeDataType>(1), 0),
                 Support::ErrorException);
}

TEST_F(AttributeStoreTest, StringsAreReadInBytesAndKeepNullApartFromEmpty) {
    char16_t text[] = u"catalog\0tail";
    const struct {
        const char* name;
        SQLPOINTER value;
        SQLINTEGER length;
        const char16_t* expected;  // null for the NULL string
    } cases[] = {
        {"NullTerminated", text, SQL_NTS, u"catalog"},
        {"ByteCount", text, 6, u"cat"},
        {"ZeroIsEmpty", text, 0, u""},
        {"NullPointerIsNull", nullptr, 14, nullptr},
        {"NullPointerWithNTS", nullptr, SQL_NTS, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AttributeData> data =
            AttributeStore::MakeAttributeData(c.value, Support::ATTR_WSTRING, c.length);
        const orvex_wstring* stored = data->GetWStringValue();
        if (c.expected == nullptr) {
            EXPECT_TRUE(stored == nullptr || stored->IsNull());
        } else {
            ASSERT_NE(stored, nullptr);
            EXPECT_FALSE(stored->IsNull());
            EXPECT_EQ(*stored, orvex_wstring(c.expected));
        }
    }
}

TEST_F(AttributeStoreTest, StringLengthsThatCannotBeRightAreRefused) {
    char16_t text[] = u"catalog";
    for (SQLINTEGER length : {-1, -4, -100, 5, 1}) {
        SCOPED_TRACE(length);
        try {
            AttributeStore::MakeAttributeData(text, Support::ATTR_WSTRING, length);
            ADD_FAILURE() << "expected HY090";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(e.GetDiagState(), 83);
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidStrOrBuffLen"));
        }
    }
}

TEST_F(AttributeStoreTest, ListenersFollowTheParentOnceEachInOrder) {
    PlainStore connection(diag);
    PlainStore first(diag);
    PlainStore second(diag);
    connection.RegisterListener(&first);
    connection.RegisterListener(&second);
    connection.RegisterListener(&first);
    connection.SetAttribute(SQL_ATTR_QUERY_TIMEOUT, Bits(30), 0);
    EXPECT_EQ(first.Value(SQL_ATTR_QUERY_TIMEOUT)->GetUIntNativeValue(), 30u);
    EXPECT_EQ(second.Value(SQL_ATTR_QUERY_TIMEOUT)->GetUIntNativeValue(), 30u);
    connection.UnregisterListener(&second);
    connection.UnregisterListener(&second);
    connection.SetAttribute(SQL_ATTR_QUERY_TIMEOUT, Bits(60), 0);
    EXPECT_EQ(first.Value(SQL_ATTR_QUERY_TIMEOUT)->GetUIntNativeValue(), 60u);
    EXPECT_EQ(second.Value(SQL_ATTR_QUERY_TIMEOUT)->GetUIntNativeValue(), 30u);
}

TEST_F(AttributeStoreTest, ReplacingHandsBackTheOldValue) {
    PlainStore store(diag);
    EXPECT_EQ(store.Replace(7, AttributeData::MakeNewUInt32(1)), nullptr);
    AutoPtr<AttributeData> old = store.Replace(7, AttributeData::MakeNewUInt32(2));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetUInt32Value(), 1u);
    EXPECT_EQ(store.Value(7)->GetUInt32Value(), 2u);
    EXPECT_EQ(store.Value(8), nullptr);
}

TEST_F(AttributeStoreTest, ValuesReachTheApplicationAtTheirOwnWidth) {
    int target = 0;
    const struct {
        const char* name;
        AutoPtr<AttributeData> (*make)(void*);
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"Int16", [](void*) { return AttributeData::MakeNewInt16(-2); }, {0xFE, 0xFF}},
        {"UInt16", [](void*) { return AttributeData::MakeNewUInt16(0x1234); }, {0x34, 0x12}},
        {"Int32", [](void*) { return AttributeData::MakeNewInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"UInt32", [](void*) { return AttributeData::MakeNewUInt32(5); }, {5, 0, 0, 0}},
        {"IntNative", [](void*) { return AttributeData::MakeNewIntNative(-1); },
         std::vector<unsigned char>(8, 0xFF)},
        {"UIntNative", [](void*) { return AttributeData::MakeNewUIntNative(1); }, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"Pointer", [](void* p) { return AttributeData::MakeNewPointer(p); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AttributeData> data = c.make(&target);
        unsigned char buffer[16];
        std::memset(buffer, 0xAB, sizeof(buffer));
        SQLINTEGER length = -1;
        CopyAttributeDataToBuffer(&diag, *data, 1, buffer, &length);
        const size_t width = c.bytes.empty() ? sizeof(void*) : c.bytes.size();
        EXPECT_EQ(length, static_cast<SQLINTEGER>(width));
        if (!c.bytes.empty()) {
            EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + width), c.bytes);
        } else {
            void* written = nullptr;
            std::memcpy(&written, buffer, sizeof(written));
            EXPECT_EQ(written, &target);
        }
        EXPECT_EQ(buffer[width], 0xAB);
        length = -1;
        CopyAttributeDataToBuffer(&diag, *data, 0, nullptr, &length);
        EXPECT_EQ(length, static_cast<SQLINTEGER>(width)) << "the length alone for a null buffer";
    }
}

TEST_F(AttributeStoreTest, StringValuesAreCutWithAWarningAndTheirFullLength) {
    AutoPtr<AttributeData> data = AttributeData::MakeNewWString(orvex_wstring(u"default_catalog"));
    SQLINTEGER length = 0;
    CopyAttributeDataToBuffer(&diag, *data, 0, nullptr, &length);
    EXPECT_EQ(length, 30);
    EXPECT_EQ(diag.GetRecordCount(), 0);

    char16_t buffer[16];
    std::memset(buffer, 0xAB, sizeof(buffer));
    CopyAttributeDataToBuffer(&diag, *data, 10, buffer, &length);
    EXPECT_EQ(std::u16string(buffer), u"defa");
    EXPECT_EQ(length, 30);
    ASSERT_EQ(diag.GetRecordCount(), 1);
    EXPECT_TRUE(diag.HasSQLState(Support::SQLState("01004")));
    EXPECT_THROW(CopyAttributeDataToBuffer(&diag, *data, SQL_NTS, buffer, &length), Support::ErrorException);

    AutoPtr<AttributeData> null = AttributeData::MakeNewWString(orvex_wstring());
    CopyAttributeDataToBuffer(nullptr, *null, sizeof(buffer), buffer, &length);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(buffer[0], u'\0');
}

}  // namespace
}  // namespace Orvex::ODBC
