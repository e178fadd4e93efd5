#include "Support/TypedDataWrapper/Conversions/BinaryToCharColumnCvt.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"

namespace Orvex::Support {
namespace {

// The bytes go in unchanged, even into a UTF-16 column; the column's size bounds them.
TEST(BinaryToCharColumnCvt, StoresTheBytesUnchangedUpToTheColumnSize) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct Case {
        const char* name;
        uint32_t room;
        std::string kept;
        bool cut;
    };
    const Case cases[] = {
        {"room of four", 4, std::string("\x01\xFF\0A", 4), true},
        {"exact room", 5, std::string("\x01\xFF\0AB", 5), false},
        {"more room", 9, std::string("\x01\xFF\0AB", 5), false},
        {"no room", 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryToCharColumnCvt converter;
        TestBuffer parameter(SQL_C_BINARY, 5);
        parameter.bytes.replace(0, 5, std::string("\x01\xFF\0AB", 5));
        parameter.value.SetLength(5);
        TestCell column = MakeCell(SQL_WVARCHAR, 10);
        column.data->SetLength(c.room);
        AutoPtr<ConversionResult> result =
            static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *column.data);
        if (c.cut) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
        } else {
            EXPECT_EQ(result, nullptr);
        }
        EXPECT_EQ(ReadBytes(*column.data), c.kept);
        EXPECT_EQ(column.data->GetFullLength(), 5u);
    }
}

TEST(BinaryToCharColumnCvt, UnusableParameterLengthIsInvalidLength) {
    BinaryToCharColumnCvt converter;
    SqlCData unbound(SQL_C_BINARY);
    unbound.SetLength(3);
    TestCell column = MakeCell(SQL_VARCHAR, 10);
    column.data->SetLength(10);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(unbound, *column.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

}  // namespace
}  // namespace Orvex::Support
