#include "Support/AttributeData.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"

namespace Orvex::Support {
namespace {

std::string AttributeDataUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

// One object of every type, with values that show sign and zero extension going wrong.
std::vector<AutoPtr<AttributeData>> OneOfEach() {
    std::vector<AutoPtr<AttributeData>> all;
    all.push_back(AttributeData::MakeNewPointer(&all));
    all.push_back(AttributeData::MakeNewWString(orvex_wstring(u"text")));
    all.push_back(AttributeData::MakeNewInt32(-7));
    all.push_back(AttributeData::MakeNewUInt32(4000000000u));
    all.push_back(AttributeData::MakeNewInt16(-5));
    all.push_back(AttributeData::MakeNewUInt16(65535));
    all.push_back(AttributeData::MakeNewIntNative(-(int64_t{1} << 40)));
    all.push_back(AttributeData::MakeNewUIntNative(UINT64_MAX - 1));
    return all;
}

struct ReadCase {
    const char* name;
    std::function<int64_t(const AttributeData&)> read;
    // Expected result per type tag 0..8, or kRejected.
    std::vector<int64_t> expected;
};
constexpr int64_t kRejected = INT64_MIN;
constexpr int64_t kAccepted = INT64_MIN + 1;  // pointer and string reads: checked separately

TEST(AttributeData, TypedReadsAcceptOnlyTheirTagsAndWidenCorrectly) {
    const int64_t R = kRejected;
    const std::vector<ReadCase> cases = {
        //                                                        ptr wstr  Int32  UInt32       Int16 UInt16
        //                                                        IntN UIntN
        {"GetUInt32Value",
         [](const AttributeData& a) { return int64_t{a.GetUInt32Value()}; },
         {R, R, R, 4000000000, R, 65535, R, R}},
        {"GetInt32Value",
         [](const AttributeData& a) { return int64_t{a.GetInt32Value()}; },
         {R, R, -7, R, -5, 65535, R, R}},
        {"GetUInt16Value",
         [](const AttributeData& a) { return int64_t{a.GetUInt16Value()}; },
         {R, R, R, R, R, 65535, R, R}},
        {"GetInt16Value",
         [](const AttributeData& a) { return int64_t{a.GetInt16Value()}; },
         {R, R, R, R, -5, R, R, R}},
        {"GetUIntNativeValue",
         [](const AttributeData& a) { return static_cast<int64_t>(a.GetUIntNativeValue()); },
         {R, R, R, 4000000000, R, R, R, static_cast<int64_t>(UINT64_MAX - 1)}},
        {"GetIntNativeValue",
         [](const AttributeData& a) { return a.GetIntNativeValue(); },
         {R, R, -7, R, R, R, -(int64_t{1} << 40), R}},
        {"GetPointerValue",
         [](const AttributeData& a) { return a.GetPointerValue() ? kAccepted : 0; },
         {kAccepted, R, R, R, R, R, R, R}},
        {"GetWStringValue",
         [](const AttributeData& a) { return a.GetWStringValue() ? kAccepted : 0; },
         {R, kAccepted, R, R, R, R, R, R}},
    };
    const std::vector<AutoPtr<AttributeData>> all = OneOfEach();
    for (const ReadCase& c : cases) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + " on type " + std::to_string(all[i]->GetType()));
            if (c.expected[i] != kRejected) {
                EXPECT_EQ(c.read(*all[i]), c.expected[i]);
                continue;
            }
            try {
                c.read(*all[i]);
                ADD_FAILURE() << "accepted";
            } catch (const InvalidOperationException& error) {
                EXPECT_EQ(error.GetDiagState(), DIAG_GENERAL_ERROR);
                EXPECT_EQ(AttributeDataUtf8(error.GetMessageKeyOrText()), "InvalidOperation");
                const std::vector<orvex_wstring>& parameters = error.GetMessageParams();
                ASSERT_EQ(parameters.size(), 3u);
                EXPECT_EQ(AttributeDataUtf8(parameters[0]), c.name);
                EXPECT_EQ(AttributeDataUtf8(parameters[1]), "AttributeData");
                EXPECT_GT(std::stoi(AttributeDataUtf8(parameters[2])), 0);
            }
        }
    }
}

TEST(AttributeData, DefaultIsUnsignedZero) {
    AttributeData data;
    EXPECT_EQ(data.GetType(), ATTR_UINT32);
    EXPECT_EQ(data.GetUInt32Value(), 0u);
}

TEST(AttributeData, CloneCopiesTypeAndValueAndOwnsItsString) {
    for (const AutoPtr<AttributeData>& original : OneOfEach()) {
        SCOPED_TRACE(original->GetType());
        AutoPtr<AttributeData> copy = original->Clone();
        ASSERT_EQ(copy->GetType(), original->GetType());
        switch (original->GetType()) {
        case ATTR_POINTER:
            EXPECT_EQ(copy->GetPointerValue(), original->GetPointerValue());
            break;
        case ATTR_WSTRING:
            EXPECT_NE(copy->GetWStringValue(), original->GetWStringValue());
            EXPECT_EQ(*copy->GetWStringValue(), *original->GetWStringValue());
            break;
        case ATTR_INT32:
        case ATTR_INT_NATIVE:
            EXPECT_EQ(copy->GetIntNativeValue(), original->GetIntNativeValue());
            break;
        case ATTR_INT16:
            EXPECT_EQ(copy->GetInt16Value(), original->GetInt16Value());
            break;
        case ATTR_UINT16:
            EXPECT_EQ(copy->GetUInt16Value(), original->GetUInt16Value());
            break;
        default:
            EXPECT_EQ(copy->GetUIntNativeValue(), original->GetUIntNativeValue());
            break;
        }
    }

    AutoPtr<AttributeData> source =
        AttributeData::MakeNewWString(AutoPtr<orvex_wstring>(new orvex_wstring(u"kept")));
    AutoPtr<AttributeData> clone = source->Clone();
    source.reset();
    EXPECT_EQ(AttributeDataUtf8(*clone->GetWStringValue()), "kept");

    AutoPtr<AttributeData> null = AttributeData::MakeNewWString(AutoPtr<orvex_wstring>());
    EXPECT_EQ(null->Clone()->GetWStringValue(), nullptr);
}

template <class T>
std::vector<unsigned char> Payload(T value, std::size_t offset) {
    std::vector<unsigned char> bytes(offset + sizeof value);
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

TEST(AttributeData, MakeNewFromBufferReadsUnalignedPayloads) {
    // Offset 1 puts every value off its alignment, as in a packed wire buffer.
    EXPECT_EQ(
        AttributeData::MakeNewFromBuffer(ATTR_INT16, Payload<int16_t>(-2, 1).data() + 1)->GetInt16Value(),
        -2);
    EXPECT_EQ(AttributeData::MakeNewFromBuffer(ATTR_UINT16, Payload<uint16_t>(65000, 1).data() + 1)
                  ->GetUInt16Value(),
              65000);
    EXPECT_EQ(
        AttributeData::MakeNewFromBuffer(ATTR_INT32, Payload<int32_t>(-70000, 1).data() + 1)->GetInt32Value(),
        -70000);
    EXPECT_EQ(AttributeData::MakeNewFromBuffer(ATTR_UINT32, Payload<uint32_t>(3000000000u, 1).data() + 1)
                  ->GetUInt32Value(),
              3000000000u);
    EXPECT_EQ(AttributeData::MakeNewFromBuffer(ATTR_INT_NATIVE, Payload<int64_t>(INT64_MIN, 1).data() + 1)
                  ->GetIntNativeValue(),
              INT64_MIN);
    EXPECT_EQ(AttributeData::MakeNewFromBuffer(ATTR_UINT_NATIVE, Payload<uint64_t>(UINT64_MAX, 1).data() + 1)
                  ->GetUIntNativeValue(),
              UINT64_MAX);

    const std::u16string text = u"h\u00e9\U0001F600";
    std::vector<unsigned char> bytes = Payload<int32_t>(static_cast<int32_t>(text.size() * 2), 1);
    bytes.resize(bytes.size() + text.size() * 2);
    std::memcpy(bytes.data() + 5, text.data(), text.size() * 2);
    AutoPtr<AttributeData> data = AttributeData::MakeNewFromBuffer(ATTR_WSTRING, bytes.data() + 1);
    EXPECT_EQ(*data->GetWStringValue(), orvex_wstring(text));
}

TEST(AttributeData, MakeNewFromBufferRejectsBadCountsAndTypes) {
    struct Case {
        const char* name;
        int32_t type;
        int32_t count;
        const char* key;
    };
    const Case cases[] = {
        {"ZeroCount", ATTR_WSTRING, 0, "ProblemExtractingLength"},
        {"NegativeCount", ATTR_WSTRING, -4, "ProblemExtractingLength"},
        {"HalfCharacter", ATTR_WSTRING, 3, "ProblemExtractingLength"},
        {"Pointer", ATTR_POINTER, 0, "AttrTypeNotSupported"},
        {"NoType", 1, 0, "AttrTypeNotSupported"},
        {"AboveRange", 9, 0, "AttrTypeNotSupported"},
        {"Negative", -1, 0, "AttrTypeNotSupported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> bytes = Payload<int64_t>(c.count, 0);
        try {
            AttributeData::MakeNewFromBuffer(static_cast<AttributeDataType>(c.type), bytes.data());
            ADD_FAILURE() << "accepted";
        } catch (const ErrorException& error) {
            EXPECT_EQ(error.GetDiagState(), DIAG_GENERAL_ERROR);
            EXPECT_EQ(error.GetSourceComponentId(), ODBC_COMPONENT_ID);
            EXPECT_EQ(AttributeDataUtf8(error.GetMessageKeyOrText()), c.key);
        }
    }
    EXPECT_THROW(AttributeData::MakeNewFromBuffer(ATTR_INT32, nullptr), InvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::Support
