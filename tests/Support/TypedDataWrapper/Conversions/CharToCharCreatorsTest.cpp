#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "EncodingScope.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"

namespace Orvex::Support {
namespace {

template <class Interface>
bool IsCopy(const AutoPtr<Interface>& in_converter) {
    EXPECT_NE(in_converter, nullptr);
    const bool copy = dynamic_cast<CharToCharCopyCvt*>(in_converter.get()) != nullptr;
    EXPECT_NE(copy, dynamic_cast<CharToCharTranscodeCvt*>(in_converter.get()) != nullptr);
    return copy;
}

TEST(CharToCharCreators, CopyOnlyWhenTheEncodingsAreEqual) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct Case {
        const char* name;
        EncodingType databaseChar;
        int16_t sqlType;
        int16_t cType;
        bool copy;
    };
    // The application's narrow encoding is UTF-8 and the driver manager's UTF-16LE throughout.
    const Case cases[] = {
        {"narrow into its own encoding", ENC_UTF8, SQL_VARCHAR, SQL_C_CHAR, true},
        {"narrow in another encoding", ENC_LATIN1, SQL_CHAR, SQL_C_CHAR, false},
        {"narrow into wide", ENC_UTF8, SQL_VARCHAR, SQL_C_WCHAR, false},
        {"wide into wide", ENC_UTF8, SQL_WVARCHAR, SQL_C_WCHAR, true},
        {"wide into narrow", ENC_UTF8, SQL_WCHAR, SQL_C_CHAR, false},
        {"default from narrow is narrow", ENC_UTF8, SQL_VARCHAR, SQL_C_DEFAULT, true},
        {"default from wide is wide", ENC_UTF8, SQL_WLONGVARCHAR, SQL_C_DEFAULT, true},
        {"default from narrow in another encoding", ENC_LATIN1, SQL_LONGVARCHAR, SQL_C_DEFAULT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodingScope database(c.databaseChar, ENC_UTF16_LE, ENC_UTF16_LE);
        TestCell source = MakeCell(c.sqlType, 10);
        SqlCData target(c.cType);
        EXPECT_EQ(IsCopy(CreateCharToCharSqlToCConverter(*source.metadata, target.GetMetadata())), c.copy);
    }
}

TEST(CharToCharCreators, SqlValuesAndParametersCompareTheirOwnEncodings) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    TestCell narrow = MakeCell(SQL_VARCHAR, 10);
    TestCell otherNarrow = MakeCell(SQL_CHAR, 10);
    TestCell wide = MakeCell(SQL_WVARCHAR, 10);
    EXPECT_TRUE(IsCopy(CreateCharToCharSqlToSqlConverter(*narrow.metadata, *otherNarrow.metadata)));
    EXPECT_FALSE(IsCopy(CreateCharToCharSqlToSqlConverter(*narrow.metadata, *wide.metadata)));

    SqlCData narrowParameter(SQL_C_CHAR);
    SqlCData wideParameter(SQL_C_WCHAR);
    EXPECT_TRUE(IsCopy(CreateCharToCharCToSqlConverter(narrowParameter.GetMetadata(), *narrow.metadata)));
    EXPECT_TRUE(IsCopy(CreateCharToCharCToSqlConverter(wideParameter.GetMetadata(), *wide.metadata)));
    EXPECT_FALSE(IsCopy(CreateCharToCharCToSqlConverter(wideParameter.GetMetadata(), *narrow.metadata)));

    // SQL_C_DEFAULT holds text of the column's width, whatever encoding its description carries.
    SqlCData defaultParameter(SQL_C_DEFAULT);
    EXPECT_TRUE(IsCopy(CreateCharToCharCToSqlConverter(defaultParameter.GetMetadata(), *narrow.metadata)));
    EXPECT_TRUE(IsCopy(CreateCharToCharCToSqlConverter(defaultParameter.GetMetadata(), *wide.metadata)));
}

// Narrow text bound as SQL_C_DEFAULT to a column in another encoding is read as narrow text.
TEST(CharToCharCreators, DefaultParameterIsTranscodedFromTheColumnsWidth) {
    EncodingScope scope(ENC_LATIN1, ENC_UTF16_LE, ENC_UTF16_LE);
    TestCell column = MakeCell(SQL_VARCHAR, 10);
    SqlCData parameter(SQL_C_DEFAULT);
    char text[] = "caf\xC3\xA9";
    parameter.SetDataPointer(text);
    parameter.SetLength(5);
    AutoPtr<ICToSqlConverter> converter =
        CreateCharToCharCToSqlConverter(parameter.GetMetadata(), *column.metadata);
    EXPECT_EQ(converter->Convert(parameter, *column.data), nullptr);
    ASSERT_EQ(column.data->GetLength(), 4U);
    EXPECT_EQ(std::string(static_cast<const char*>(column.data->GetBuffer()), 4), "caf\xE9");
}

}  // namespace
}  // namespace Orvex::Support
