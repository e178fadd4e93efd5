#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtFixedLengthKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::ExpectError;

AutoPtr<Support::SqlTypeMetadata> KeyBufferType(int16_t sqlType, bool isUnsigned, int16_t variant = 0) {
    AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    type->SetTypeVariant(variant);
    return type;
}

template <class T>
bool IsFixed(const DSIExtKeyBuffer& buffer) {
    return dynamic_cast<const DSIExtFixedLengthKeyBuffer<T>*>(&buffer) != nullptr;
}
bool IsAttached(const DSIExtKeyBuffer& buffer) {
    return dynamic_cast<const DSIExtAttachedKeyBuffer*>(&buffer) != nullptr;
}
bool IsVarLength(const DSIExtKeyBuffer& buffer) {
    return dynamic_cast<const DSIExtVarLengthKeyBuffer*>(&buffer) != nullptr;
}

struct KeyBufferCase {
    int16_t sqlType;
    bool isUnsigned;
    int16_t variant;
    bool copy;
    bool (*isExpectedClass)(const DSIExtKeyBuffer&);
    // 0 for the variable-length classes.
    uint32_t width;
};

constexpr KeyBufferCase kKeyBufferCases[] = {
    {-6, true, 0, false, IsFixed<uint8_t>, 1},
    {-6, false, 0, false, IsFixed<int8_t>, 1},
    {-7, false, 0, false, IsFixed<uint8_t>, 1},
    {5, true, 0, false, IsFixed<uint16_t>, 2},
    {5, false, 0, false, IsFixed<int16_t>, 2},
    {4, false, 0, false, IsFixed<int32_t>, 4},
    {4, true, 0, true, IsFixed<uint32_t>, 4},
    {-5, false, 0, false, IsFixed<int64_t>, 8},
    {-5, true, 0, false, IsFixed<uint64_t>, 8},
    {7, false, 0, false, IsFixed<float>, 4},
    {6, false, 0, false, IsFixed<double>, 8},
    {8, false, 0, false, IsFixed<double>, 8},
    {3, false, 0, false, IsFixed<Support::TDWExactNumericType>, 38},
    {91, false, 0, false, IsFixed<Support::TDWDate>, 6},
    {93, false, 0, false, IsFixed<Support::TDWTimestamp>, 16},
    {103, false, 0, false, IsFixed<Support::TDWSingleFieldInterval>, 8},
    {110, false, 0, false, IsFixed<Support::TDWDaySecondInterval>, 24},
    {-11, false, 0, false, IsFixed<Support::TDWGuid>, 20},
    {1, false, 0, false, IsAttached, 0},
    {1, false, 0, true, IsVarLength, 0},
    {-10, false, 0, false, IsAttached, 0},
    {-3, false, 0, true, IsVarLength, 0},
    // A non-zero type variant is held as bytes whatever the type.
    {4, false, 2, false, IsAttached, 0},
    {4, false, 2, true, IsVarLength, 0},
};

TEST(CreateKeyBuffer, ChoosesTheBufferByTypeSignednessVariantAndCopy) {
    for (const KeyBufferCase& c : kKeyBufferCases) {
        SCOPED_TRACE(std::to_string(c.sqlType) + (c.isUnsigned ? " unsigned" : "") + " variant " +
                     std::to_string(c.variant) + (c.copy ? " copy" : ""));
        AutoPtr<Support::SqlTypeMetadata> type = KeyBufferType(c.sqlType, c.isUnsigned, c.variant);
        AutoPtr<DSIExtKeyBuffer> buffer = CreateKeyBuffer(*type, c.copy);
        EXPECT_TRUE(c.isExpectedClass(*buffer));
        EXPECT_EQ(buffer->GetData(), nullptr);
        EXPECT_EQ(buffer->GetLength(), 0u);
        EXPECT_EQ(buffer->IsCopying(), c.width != 0 || c.copy);
        if (c.width == 0) {
            continue;
        }
        // A fixed-width buffer takes exactly its width and refuses anything shorter or longer.
        unsigned char bytes[40];
        for (unsigned i = 0; i < sizeof(bytes); ++i) {
            bytes[i] = static_cast<unsigned char>(i + 1);
        }
        buffer->SetData(DSIExtKeySegment{bytes, static_cast<int32_t>(c.width)});
        ASSERT_EQ(buffer->GetLength(), c.width);
        EXPECT_NE(buffer->GetData(), bytes);
        EXPECT_EQ(std::memcmp(buffer->GetData(), bytes, c.width), 0);
        ExpectError<SEInvalidArgumentException>(
            [&] {
                buffer->SetData(DSIExtKeySegment{bytes, static_cast<int32_t>(c.width) - 1});
            },
            "InvalidArgument");
        AutoPtr<DSIExtKeyBuffer> clone = buffer->Clone();
        EXPECT_TRUE(c.isExpectedClass(*clone));
        ASSERT_EQ(clone->GetLength(), c.width);
        EXPECT_EQ(std::memcmp(clone->GetData(), bytes, c.width), 0);
    }
    AutoPtr<Support::SqlTypeMetadata> odd = KeyBufferType(4, false);
    odd->SetSqlType(0);
    ExpectError<Support::SupportException>([&] { CreateKeyBuffer(*odd, true); }, "SQLTypeNotSupported",
                                           {"UNKNOWN", "0"});
}

TEST(DSIExtKeyBuffer, NullValuesAndClonesKeepTheirOwnBytes) {
    const char text[] = "abcdefghij";
    DSIExtVarLengthKeyBuffer var;
    var.SetData(DSIExtKeySegment{text, 10});
    const void* array = var.GetData();
    var.SetData(DSIExtKeySegment{text + 6, 4});
    EXPECT_EQ(var.GetData(), array);
    EXPECT_EQ(var.GetCapacity(), 10u);
    EXPECT_EQ(var.GetLength(), 4u);
    AutoPtr<DSIExtKeyBuffer> varClone = var.Clone();
    ASSERT_EQ(varClone->GetLength(), 4u);
    EXPECT_EQ(std::string(static_cast<const char*>(varClone->GetData()), 4), "ghij");
    EXPECT_EQ(static_cast<DSIExtVarLengthKeyBuffer&>(*varClone).GetCapacity(), 4u);
    // An empty value is not NULL.
    var.SetData(DSIExtKeySegment{text, 0});
    EXPECT_NE(var.GetData(), nullptr);
    EXPECT_NE(var.Clone()->GetData(), nullptr);

    char attachedBytes[] = "xyz";
    DSIExtAttachedKeyBuffer attached;
    attached.SetData(DSIExtKeySegment{attachedBytes, 3});
    EXPECT_EQ(attached.GetData(), attachedBytes);
    EXPECT_FALSE(attached.IsCopying());
    AutoPtr<DSIExtKeyBuffer> attachedClone = attached.Clone();
    EXPECT_TRUE(IsVarLength(*attachedClone));
    EXPECT_TRUE(attachedClone->IsCopying());
    attachedBytes[0] = 'X';
    EXPECT_EQ(std::string(static_cast<const char*>(attachedClone->GetData()), 3), "xyz");
    ExpectError<SEInvalidArgumentException>(
        [&] {
            attached.SetData(DSIExtKeySegment{attachedBytes, -1});
        },
        "InvalidArgument");

    const int32_t seven = 7;
    DSIExtFixedLengthKeyBuffer<int32_t> fixed(seven);
    EXPECT_EQ(fixed.GetLength(), 4u);
    DSIExtKeyBuffer* buffers[] = {&var, &attached, &fixed};
    for (DSIExtKeyBuffer* buffer : buffers) {
        buffer->SetData(DSIExtKeySegment{nullptr, 5});
        EXPECT_EQ(buffer->GetData(), nullptr);
        EXPECT_EQ(buffer->GetLength(), 0u);
        AutoPtr<DSIExtKeyBuffer> clone = buffer->Clone();
        EXPECT_EQ(clone->GetData(), nullptr);
        EXPECT_EQ(clone->GetLength(), 0u);
    }
    EXPECT_EQ(var.GetCapacity(), 10u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
