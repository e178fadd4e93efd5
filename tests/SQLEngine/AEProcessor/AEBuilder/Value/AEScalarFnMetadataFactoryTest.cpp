#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"

#include <sqlext.h>

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/EncodingInfo.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Support::SqlTypeMetadata;
using Testing::ExpectSqlError;
using Testing::TestNegate;
using Testing::TypedValue;
using Testing::Utf8;
using F = AEScalarFnMetadataFactory;

// Argument builders.
using Value = SharedPtr<AEValueExpr>;
Value Col(int16_t sqlType, uint64_t length = 0, int16_t precision = -1, int16_t scale = -1) {
    return Value(new TypedValue(sqlType, length, precision, scale));
}
Value AEScalarFnMetadataFactoryParam() {
    return Value(new TypedValue(SQL_INTEGER, 0, -1, -1, false, AE_NT_PARAMETER));
}
Value AEScalarFnMetadataFactoryText(const char16_t* text) {
    return Value(new AELiteral(2, text, false, false));
}
Value Num(const char16_t* text) {
    return Value(new AELiteral(5, text, false, false));
}
Value Int(const char16_t* text) {
    return Value(new AELiteral(9, text, false, true));
}
Value Keyword(const char16_t* text) {
    return Value(new AELiteral(3, text, false, false));
}
Value Neg(Value operand) {
    return Value(new TestNegate(std::move(operand)));
}

AutoPtr<AEValueList> Args(std::vector<Value> values) {
    AutoPtr<AEValueList> list(new AEValueList());
    for (Value& v : values) {
        list->AddNode(std::move(v));
    }
    return list;
}

struct Typed {
    AutoPtr<SqlTypeMetadata> result;
    AutoPtr<DSI::DSIColumnMetadata> column;
    F::TypeList argumentTypes;
};

Typed Make(int32_t id, AEValueList* args, const char16_t* name = u"F") {
    Typed typed;
    F::MakeResultMetadata(nullptr, name, id, args, typed.result, typed.column, typed.argumentTypes);
    return typed;
}

void Check(int32_t id, AEValueList* args, const char16_t* name = u"F") {
    F::CheckArgumentTypes(nullptr, name, id, args);
}

TEST(AEScalarFnMetadataFactory, CharacterRuleThresholds) {
    struct Case {
        int16_t given;
        uint64_t length;
        int16_t expected;
        uint64_t expectedLength;
    };
    const Case cases[] = {
        {SQL_VARCHAR, 256, SQL_CHAR, 256},         {SQL_CHAR, 257, SQL_VARCHAR, 257},
        {SQL_CHAR, 4097, SQL_VARCHAR, 4097},       {SQL_LONGVARCHAR, 4098, SQL_LONGVARCHAR, 4098},
        {SQL_WVARCHAR, 256, SQL_WCHAR, 256},       {SQL_WCHAR, 257, SQL_WVARCHAR, 257},
        {SQL_WCHAR, 4098, SQL_WLONGVARCHAR, 4098}, {SQL_INTEGER, 5000, SQL_WLONGVARCHAR, 256},
        {SQL_INTEGER, 10, SQL_WCHAR, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " " << c.length);
        AutoPtr<SqlTypeMetadata> type = F::MakeCharacterMetadata(c.given, c.length);
        EXPECT_EQ(type->GetSqlType(), c.expected);
        EXPECT_EQ(type->GetLength(), c.expectedLength);
    }
    AutoPtr<SqlTypeMetadata> wide = F::MakeCharacterMetadata(SQL_WVARCHAR, 10);
    EXPECT_EQ(wide->GetEncoding(), Support::ENC_UTF16_LE);
    EXPECT_EQ(wide->GetOctetLength(), 20u);
    // A narrow length counts characters, so the octets cover the encoding's longest character.
    AutoPtr<SqlTypeMetadata> narrow = F::MakeCharacterMetadata(SQL_VARCHAR, 10);
    EXPECT_EQ(narrow->GetOctetLength(),
              10u * Support::EncodingInfo::GetMaxCodeUnitsPerChar(narrow->GetEncoding()) *
                  Support::EncodingInfo::GetNumBytesInCodeUnit(narrow->GetEncoding()));
}

struct ResultCase {
    const char* name;
    int32_t id;
    std::function<AutoPtr<AEValueList>()> args;
    int16_t type;
    uint64_t length;
    std::vector<std::pair<int16_t, uint64_t>> argumentTypes;  // length 0: not checked
};

TEST(AEScalarFnMetadataFactory, ResultAndArgumentTypes) {
    const uint64_t max32 = std::numeric_limits<uint32_t>::max();
    const ResultCase cases[] = {
        {"LEFT(?, 3)",
         5,
         [] {
             return Args({AEScalarFnMetadataFactoryParam(), Int(u"3")});
         },
         SQL_CHAR,
         255,
         {{SQL_CHAR, 255}, {SQL_INTEGER, 0}}},
        {"REPEAT(VARCHAR(10), 2)",
         10,
         [] {
             return Args({Col(SQL_VARCHAR, 10), Int(u"2")});
         },
         SQL_VARCHAR,
         4096,
         {{SQL_CHAR, 10}, {SQL_INTEGER, 0}}},
        {"REPEAT(VARCHAR(5000), 2)",
         10,
         [] {
             return Args({Col(SQL_VARCHAR, 5000), Int(u"2")});
         },
         SQL_LONGVARCHAR,
         5000,
         {}},
        {"CONCAT(CHAR(200), CHAR(100))",
         2,
         [] {
             return Args({Col(SQL_CHAR, 200), Col(SQL_CHAR, 100)});
         },
         SQL_VARCHAR,
         300,
         {{SQL_CHAR, 200}, {SQL_CHAR, 100}}},
        {"CONCAT of the longest column saturates",
         2,
         [] {
             return Args({Col(SQL_LONGVARCHAR, max32), Col(SQL_CHAR, 5)});
         },
         SQL_LONGVARCHAR,
         max32,
         {}},
        {"INSERT(CHAR(10), 1, 2, WCHAR(20))",
         3,
         [] {
             return Args({Col(SQL_CHAR, 10), Int(u"1"), Int(u"2"), Col(SQL_WCHAR, 20)});
         },
         SQL_WCHAR,
         30,
         {{SQL_WCHAR, 10}, {SQL_INTEGER, 0}, {SQL_INTEGER, 0}, {SQL_WCHAR, 20}}},
        {"LCASE(VARCHAR(1000)) keeps the length",
         4,
         [] { return Args({Col(SQL_VARCHAR, 1000)}); },
         SQL_VARCHAR,
         1000,
         {{SQL_VARCHAR, 1000}}},
        {"UCASE(VARCHAR(1000))",
         18,
         [] { return Args({Col(SQL_VARCHAR, 1000)}); },
         SQL_VARCHAR,
         1000,
         {{SQL_VARCHAR, 1000}}},
        {"LOWER(?)",
         73,
         [] { return Args({AEScalarFnMetadataFactoryParam()}); },
         SQL_CHAR,
         255,
         {{SQL_CHAR, 255}}},
        {"REPLACE within 4096",
         11,
         [] {
             return Args({Col(SQL_VARCHAR, 4096), Col(SQL_CHAR, 5), Col(SQL_CHAR, 5)});
         },
         SQL_VARCHAR,
         4096,
         {}},
        {"REPLACE over 4096",
         11,
         [] {
             return Args({Col(SQL_VARCHAR, 4097), Col(SQL_CHAR, 5), Col(SQL_CHAR, 5)});
         },
         SQL_LONGVARCHAR,
         2147483647,
         {}},
        {"REPLACE wide",
         11,
         [] {
             return Args({Col(SQL_WVARCHAR, 10), Col(SQL_CHAR, 5), Col(SQL_CHAR, 5)});
         },
         SQL_WVARCHAR,
         4096,
         {}},
        {"LOCATE3",
         8,
         [] {
             return Args({Col(SQL_CHAR, 3), Col(SQL_WCHAR, 9), Int(u"1")});
         },
         SQL_INTEGER,
         0,
         {{SQL_WCHAR, 3}, {SQL_WCHAR, 9}, {SQL_INTEGER, 0}}},
        {"SOUNDEX", 14, [] { return Args({Col(SQL_VARCHAR, 40)}); }, SQL_CHAR, 4, {{SQL_CHAR, 40}}},
        {"DAYNAME", 26, [] { return Args({Col(SQL_TYPE_DATE)}); }, SQL_WCHAR, 64, {{SQL_TYPE_TIMESTAMP, 0}}},
        {"USER", 70, [] { return AutoPtr<AEValueList>(); }, SQL_WCHAR, 128, {}},
        {"NULL", 69, [] { return AutoPtr<AEValueList>(); }, SQL_WCHAR, 1, {}},
        {"MOD(?, ?)",
         55,
         [] {
             return Args({AEScalarFnMetadataFactoryParam(), AEScalarFnMetadataFactoryParam()});
         },
         SQL_BIGINT,
         0,
         {{SQL_BIGINT, 0}, {SQL_BIGINT, 0}}},
        {"MOD(INTEGER, DOUBLE)",
         55,
         [] {
             return Args({Col(SQL_INTEGER), Col(SQL_DOUBLE)});
         },
         SQL_DOUBLE,
         0,
         {{SQL_DOUBLE, 0}, {SQL_DOUBLE, 0}}},
        {"ABS(?)",
         42,
         [] { return Args({AEScalarFnMetadataFactoryParam()}); },
         SQL_DOUBLE,
         0,
         {{SQL_DOUBLE, 0}}},
        {"ABS(VARCHAR)", 42, [] { return Args({Col(SQL_VARCHAR, 5)}); }, SQL_DOUBLE, 0, {{SQL_DOUBLE, 0}}},
        {"ROUND(-DECIMAL)",
         61,
         [] {
             return Args({Neg(Col(SQL_DECIMAL, 0, 12, 3)), Int(u"1")});
         },
         SQL_DECIMAL,
         0,
         {{SQL_DECIMAL, 0}, {SQL_INTEGER, 0}}},
        {"IFNULL(VARCHAR(5), CHAR(9))",
         68,
         [] {
             return Args({Col(SQL_VARCHAR, 5), Col(SQL_CHAR, 9)});
         },
         SQL_VARCHAR,
         9,
         {{SQL_VARCHAR, 9}, {SQL_VARCHAR, 9}}},
        {"TIMESTAMPDIFF",
         38,
         [] {
             return Args({Keyword(u"SQL_TSI_DAY"), Col(SQL_TYPE_DATE), Col(SQL_TYPE_DATE)});
         },
         SQL_BIGINT,
         0,
         {{SQL_CHAR, 256}, {SQL_TYPE_TIMESTAMP, 0}, {SQL_TYPE_TIMESTAMP, 0}}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEValueList> args = c.args();
        Typed typed = Make(c.id, args.get());
        ASSERT_NE(typed.result, nullptr);
        EXPECT_EQ(typed.result->GetSqlType(), c.type);
        if (c.length != 0) {
            EXPECT_EQ(typed.result->GetLength(), c.length);
        }
        if (typed.column != nullptr && c.length != 0) {
            EXPECT_EQ(typed.column->m_length, c.length);
        }
        if (c.argumentTypes.empty()) {
            continue;
        }
        ASSERT_EQ(typed.argumentTypes.size(), c.argumentTypes.size());
        for (size_t i = 0; i < c.argumentTypes.size(); ++i) {
            EXPECT_EQ(typed.argumentTypes[i]->GetSqlType(), c.argumentTypes[i].first) << i;
            if (c.argumentTypes[i].second != 0) {
                EXPECT_EQ(typed.argumentTypes[i]->GetLength(), c.argumentTypes[i].second) << i;
            }
        }
    }
}

TEST(AEScalarFnMetadataFactory, PrecisionsOfTimesAndConversions) {
    struct Case {
        const char* name;
        int32_t id;
        std::function<AutoPtr<AEValueList>()> args;
        int16_t type;
        int16_t precision;  // -1: the scale is checked instead
        int16_t scale;
    };
    const Case cases[] = {
        {"CURRENT_TIME(3)", 23, [] { return Args({Int(u"3")}); }, SQL_TYPE_TIME, 3, 0},
        {"CURRENT_TIMESTAMP(column)", 25, [] { return Args({Col(SQL_INTEGER)}); }, SQL_TYPE_TIMESTAMP, 9, 0},
        {"TIMESTAMPADD(SQL_TSI_FRAC_SECOND, ...)", 37,
         [] {
             return Args({Keyword(u"SQL_TSI_FRAC_SECOND"), Int(u"1"), Col(SQL_TYPE_TIMESTAMP, 0, 3)});
         },
         SQL_TYPE_TIMESTAMP, 9, 0},
        {"TIMESTAMPADD(sql_tsi_day, ...)", 37,
         [] {
             return Args({Keyword(u"sql_tsi_day"), Int(u"1"), Col(SQL_TYPE_TIMESTAMP, 0, 3)});
         },
         SQL_TYPE_TIMESTAMP, 3, 0},
        {"CAST('12.345' AS DECIMAL)", 72,
         [] {
             return Args({AEScalarFnMetadataFactoryText(u" 12.345 "), Keyword(u"decimal")});
         },
         SQL_DECIMAL, -1, 3},
        {"CAST('10:00:00.12' AS TIME)", 72,
         [] {
             return Args({AEScalarFnMetadataFactoryText(u"10:00:00.12"), Keyword(u"TIME")});
         },
         SQL_TYPE_TIME, 2, 0},
        {"CAST(5 AS TIME)", 72,
         [] {
             return Args({Int(u"5"), Keyword(u"TIME")});
         },
         SQL_TYPE_TIME, 9, 0},
        {"CAST(x AS double precision)", 72,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"double precision")});
         },
         SQL_DOUBLE, -1, 0},
        {"CAST(x AS SQL_GUID)", 72,
         [] {
             return Args({Col(SQL_CHAR, 36), Keyword(u"SQL_GUID")});
         },
         SQL_GUID, -1, 0},
        {"CONVERT(x, SQL_TIMESTAMP)", 71,
         [] {
             return Args({Col(SQL_CHAR, 36), Keyword(u"SQL_TIMESTAMP")});
         },
         SQL_TYPE_TIMESTAMP, 9, 0},
        {"CAST(1.50 AS NUMERIC)", 72,
         [] {
             return Args({Num(u"1.50"), Keyword(u"NUMERIC")});
         },
         SQL_NUMERIC, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEValueList> args = c.args();
        Typed typed = Make(c.id, args.get());
        EXPECT_EQ(typed.result->GetSqlType(), c.type);
        if (c.precision >= 0) {
            EXPECT_EQ(typed.result->GetPrecision(), c.precision);
        } else {
            EXPECT_EQ(typed.result->GetScale(), c.scale);
        }
    }
    AutoPtr<AEValueList> toText = Args({Col(SQL_VARCHAR, 40), Keyword(u"VARCHAR")});
    Typed text = Make(72, toText.get());
    EXPECT_EQ(text.result->GetLength(), 40u);
    ASSERT_NE(text.column, nullptr);
    EXPECT_EQ(text.column->m_length, 40u);
}

// A conversion to text reports the bytes its longest value takes, as any other text result does: a
// buffer sized from it must hold the value.
TEST(AEScalarFnMetadataFactory, ConversionsToTextCountTheirOctetsInBytes) {
    struct Case {
        const char* name;
        int32_t id;
        std::function<AutoPtr<AEValueList>()> args;
        Support::EncodingType wide;
        uint64_t length;
        uint64_t octets;
    };
    const Case cases[] = {
        {"CAST(VARCHAR(40) AS VARCHAR)", 72,
         [] {
             return Args({Col(SQL_VARCHAR, 40), Keyword(u"VARCHAR")});
         },
         Support::ENC_UTF16_LE, 40, 160},
        {"CONVERT(INTEGER, SQL_CHAR)", 71,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"SQL_CHAR")});
         },
         Support::ENC_UTF16_LE, 256, 1024},
        {"CONVERT(INTEGER, SQL_WVARCHAR) in UTF-16", 71,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"SQL_WVARCHAR")});
         },
         Support::ENC_UTF16_LE, 256, 512},
        {"CONVERT(INTEGER, SQL_WVARCHAR) in UTF-8", 71,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"SQL_WVARCHAR")});
         },
         Support::ENC_UTF8, 256, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::DatabaseEncodings encodings(Support::ENC_UTF8, c.wide);
        AutoPtr<AEValueList> args = c.args();
        Typed typed = Make(c.id, args.get());
        EXPECT_EQ(typed.result->GetLength(), c.length);
        EXPECT_EQ(typed.result->GetOctetLength(), c.octets);
    }
}

TEST(AEScalarFnMetadataFactory, ResultTypingErrors) {
    using Id = SESqlErrorId;
    struct Case {
        const char* name;
        int32_t id;
        std::function<AutoPtr<AEValueList>()> args;
        Id error;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"unknown function", 75, [] { return AutoPtr<AEValueList>(); }, Id::InvalidScalarFnName, {"F"}},
        {"LOCATE with one argument",
         7,
         [] { return Args({Col(SQL_CHAR, 1)}); },
         Id::InvalidScalarFnArgCount,
         {"LOCATE"}},
        {"LOWER with two arguments",
         73,
         [] {
             return Args({Col(SQL_CHAR, 1), Col(SQL_CHAR, 1)});
         },
         Id::InvalidScalarFnArgCount,
         {"F"}},
        {"CONVERT to an SQL-92 name",
         71,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"DOUBLE PRECISION")});
         },
         Id::InvalidSecondArgForConvertFn,
         {}},
        {"CAST to an unknown name",
         72,
         [] {
             return Args({Col(SQL_INTEGER), Keyword(u"nosuch")});
         },
         Id::InvalidSqlDataTypeSpecified,
         {"nosuch"}},
        {"TIMESTAMPADD(DAY, ...)",
         37,
         [] {
             return Args({Keyword(u"DAY"), Int(u"1"), Col(SQL_TYPE_TIMESTAMP)});
         },
         Id::InvalidFirstArgForTSAddFn,
         {}},
        {"CONCAT of incompatible types",
         2,
         [] {
             return Args({Col(SQL_BINARY, 2), Col(SQL_CHAR, 1)});
         },
         Id::IncompatibleBinaryOperandTypes,
         {"SQL_BINARY", "SQL_CHAR", "boolean operation"}},
        {"CURRENT_TIME('x')",
         23,
         [] { return Args({AEScalarFnMetadataFactoryText(u"x")}); },
         Id::ScalarFnIntegerLiteralConvError,
         {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEValueList> args = c.args();
        ExpectSqlError([&] { Make(c.id, args.get()); }, c.error, c.params);
    }
    AutoPtr<AEValueList> notLiteral = Args({Col(SQL_INTEGER), Col(SQL_CHAR, 4)});
    Testing::ExpectInvalidArgument([&] { Make(72, notLiteral.get()); });
}

TEST(AEScalarFnMetadataFactory, ArgumentChecks) {
    using Id = SESqlErrorId;
    struct Case {
        const char* name;
        int32_t id;
        std::function<AutoPtr<AEValueList>()> args;
        bool passes;
        Id error;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        {"ACOS(1.5)", 43, [] { return Args({Num(u"1.5")}); }, false, Id::ScalarFnDomainError, {"ACOS"}},
        {"ACOS(-1)", 43, [] { return Args({Neg(Num(u"1"))}); }, true, {}, {}},
        {"ACOS(1)", 43, [] { return Args({Num(u"1")}); }, true, {}, {}},
        {"ACOS(column)", 43, [] { return Args({Col(SQL_DOUBLE)}); }, true, {}, {}},
        {"ACOS('abc')",
         43,
         [] { return Args({AEScalarFnMetadataFactoryText(u"abc")}); },
         false,
         Id::ScalarFnLiteralConvError,
         {"abc"}},
        {"LOG(-0.0)", 53, [] { return Args({Neg(Num(u"0.0"))}); }, false, Id::ScalarFnDomainError, {"LOG"}},
        {"LOG(0)", 53, [] { return Args({Int(u"0")}); }, false, Id::ScalarFnDomainError, {"LOG"}},
        {"SQRT(-0.0)", 64, [] { return Args({Neg(Num(u"0.0"))}); }, true, {}, {}},
        {"SQRT(-1)", 64, [] { return Args({Neg(Int(u"1"))}); }, false, Id::ScalarFnDomainError, {"SQRT"}},
        {"COT(0)", 49, [] { return Args({Int(u"0")}); }, false, Id::ScalarFnDomainError, {"COT"}},
        {"ATAN2(0, 0)",
         46,
         [] {
             return Args({Int(u"0"), Int(u"0")});
         },
         false,
         Id::ScalarFnDomainError,
         {"ATAN2"}},
        {"ATAN2(0, column)",
         46,
         [] {
             return Args({Int(u"0"), Col(SQL_DOUBLE)});
         },
         true,
         {},
         {}},
        {"POWER(0, -1)",
         57,
         [] {
             return Args({Int(u"0"), Neg(Int(u"1"))});
         },
         false,
         Id::ScalarFnDomainError,
         {"POWER"}},
        {"POWER(-8, 0.5)",
         57,
         [] {
             return Args({Neg(Int(u"8")), Num(u"0.5")});
         },
         false,
         Id::ScalarFnDomainError,
         {"POWER"}},
        {"POWER(column, -1)",
         57,
         [] {
             return Args({Col(SQL_DOUBLE), Neg(Int(u"1"))});
         },
         true,
         {},
         {}},
        {"MOD(5, 0)",
         55,
         [] {
             return Args({Int(u"5"), Int(u"0")});
         },
         false,
         Id::DivisionByZero,
         {}},
        {"MOD(5, -0.0)",
         55,
         [] {
             return Args({Int(u"5"), Neg(Num(u"0.0"))});
         },
         false,
         Id::DivisionByZero,
         {}},
        {"ABS(BINARY)",
         42,
         [] { return Args({Col(SQL_BINARY, 4)}); },
         false,
         Id::IncompatibleArgTypeForScalarFn,
         {"SQL_BINARY", "1", "ABS"}},
        {"ABS('1')", 42, [] { return Args({AEScalarFnMetadataFactoryText(u"1")}); }, true, {}, {}},
        {"LOCATE('a', 'b', DATE)",
         8,
         [] {
             return Args({AEScalarFnMetadataFactoryText(u"a"), AEScalarFnMetadataFactoryText(u"b"),
                          Col(SQL_TYPE_DATE)});
         },
         false,
         Id::IncompatibleArgTypeForScalarFn,
         {"SQL_TYPE_DATE", "3", "LOCATE3"}},
        {"LOCATE('a', 'b', 'c')",
         8,
         [] {
             return Args({AEScalarFnMetadataFactoryText(u"a"), AEScalarFnMetadataFactoryText(u"b"),
                          AEScalarFnMetadataFactoryText(u"c")});
         },
         true,
         {},
         {}},
        {"CURDATE(1)", 19, [] { return Args({Int(u"1")}); }, false, Id::InvalidScalarFnArgCount, {"CURDATE"}},
        {"CURDATE()", 19, [] { return Args({}); }, true, {}, {}},
        {"SUBSTRING without a list",
         16,
         [] { return AutoPtr<AEValueList>(); },
         false,
         Id::InvalidScalarFnArgCount,
         {"SUBSTRING"}},
        {"MONTH('2001-02-30')",
         32,
         [] { return Args({AEScalarFnMetadataFactoryText(u"2001-02-30")}); },
         true,
         {},
         {}},
        {"DAYOFMONTH(-'1')",
         27,
         [] { return Args({Neg(AEScalarFnMetadataFactoryText(u"1"))}); },
         false,
         Id::ScalarFnLiteralConvError,
         {"1"}},
        {"TIMESTAMPDIFF(YEAR, ...)",
         38,
         [] {
             return Args({Keyword(u"YEAR"), Col(SQL_TYPE_DATE), Col(SQL_TYPE_DATE)});
         },
         false,
         Id::InvalidFirstArgForTSDiffFn,
         {}},
        {"IFNULL(DATE, GUID)",
         68,
         [] {
             return Args({Col(SQL_TYPE_DATE), Col(SQL_GUID)});
         },
         false,
         Id::IncompatibleArgTypeForScalarFn,
         {"SQL_GUID", "2", "IFNULL"}},
        {"CAST(DATE AS GUID)",
         72,
         [] {
             return Args({Col(SQL_TYPE_DATE), Keyword(u"SQL_GUID")});
         },
         false,
         Id::CastConversionNotSupported,
         {}},
        {"CONVERT(DATE, SQL_GUID)",
         71,
         [] {
             return Args({Col(SQL_TYPE_DATE), Keyword(u"SQL_GUID")});
         },
         false,
         Id::ConvertConversionNotSupported,
         {}},
        {"CHAR(12)", 1, [] { return Args({Int(u"12")}); }, true, {}, {}},
        {"unknown function",
         75,
         [] { return AutoPtr<AEValueList>(); },
         false,
         Id::InvalidScalarFnName,
         {"F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEValueList> args = c.args();
        if (c.passes) {
            EXPECT_NO_THROW(Check(c.id, args.get()));
        } else {
            ExpectSqlError([&] { Check(c.id, args.get()); }, c.error, c.params);
        }
    }
    Check(76, nullptr);
}

TEST(AEScalarFnMetadataFactory, InvalidTimestampLiteralsKeepTheTypeSystemsError) {
    const std::function<AutoPtr<AEValueList>()> cases[] = {
        [] { return Args({AEScalarFnMetadataFactoryText(u"2001-02-30")}); },
        [] {
            return Args({Keyword(u"SQL_TSI_YEAR"), AEScalarFnMetadataFactoryText(u"2000-01-01"),
                         AEScalarFnMetadataFactoryText(u"2001-13-01")});
        },
    };
    const int32_t ids[] = {27, 38};
    for (int i = 0; i < 2; ++i) {
        AutoPtr<AEValueList> args = cases[i]();
        EXPECT_THROW(Check(ids[i], args.get()), Support::SupportException) << i;
    }
}

TEST(AEScalarFnMetadataFactory, ClassesKeywordsAndDomains) {
    Testing::ExpectInvalidArgument([] { F::CheckArgumentTypeClass(42, SQL_INTEGER, 10, 1); });
    EXPECT_NO_THROW(F::CheckArgumentTypeClass(42, SQL_BINARY, SFN_ARG_ANY, 1));
    EXPECT_NO_THROW(F::CheckArgumentTypeClass(42, SQL_INTERVAL_DAY, SFN_ARG_INTERVAL, 1));
    EXPECT_TRUE(F::IsIntervalKeyword(u"sql_tsi_Frac_Second"));
    EXPECT_FALSE(F::IsIntervalKeyword(u"SQL_TSI_DAYS"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NO_THROW(F::CheckAcosDomain(nan));
    EXPECT_NO_THROW(F::CheckLogDomain(nan));
    EXPECT_NO_THROW(F::CheckSqrtDomain(nan));
    EXPECT_NO_THROW(F::CheckAtan2Domain(0, nan));
    EXPECT_NO_THROW(F::CheckPowerDomain(0, 0));
    ExpectSqlError([] { F::CheckLog10Domain(-0.0); }, SESqlErrorId::ScalarFnDomainError, {"LOG10"});
    ExpectSqlError([] { F::CheckAsinDomain(-1.0000001); }, SESqlErrorId::ScalarFnDomainError, {"ASIN"});
    ExpectSqlError([] { F::CheckCotDomain(-0.0); }, SESqlErrorId::ScalarFnDomainError, {"COT"});
}

// The data engine answers first: the common type of CONCAT, INSERT, LOCATE, REPLACE and MOD, and
// CAST's own type names.
TEST(AEScalarFnMetadataFactory, DataEngineHooksDecideFirst) {
    Testing::TestContext context;
    context.Engine().Engine().SetTypeNames({{u"STRING", SQL_VARCHAR}});
    context.Make();
    Testing::RecordingCoercionHandler& handler =
        *static_cast<Testing::RecordingBehaviorProvider*>(context->GetCustomBehaviorProvider())
             ->GetRecordingHandler();
    const auto make = [&](int32_t id, AEValueList* args) {
        Typed typed;
        F::MakeResultMetadata(context.get(), u"F", id, args, typed.result, typed.column, typed.argumentTypes);
        return typed;
    };
    handler.m_answers["CoerceScalarFnResultType"] = SQL_WVARCHAR;
    AutoPtr<AEValueList> concat = Args({Col(SQL_VARCHAR, 10), Col(SQL_VARCHAR, 5)});
    const auto isWide = [](const Typed& typed) {
        return Support::SqlDataTypeUtilities::GetInstance().IsWideCharacterType(typed.result->GetSqlType());
    };
    EXPECT_TRUE(isWide(make(2, concat.get())));
    EXPECT_EQ(handler.m_calls, (std::vector<std::string_view>{"CoerceScalarFnResultType", "OnCoercionDone"}));

    // REPLACE asks about its first two arguments, then about that answer against the third.
    handler.m_calls.clear();
    AutoPtr<AEValueList> replace = Args({Col(SQL_VARCHAR, 10), Col(SQL_VARCHAR, 5), Col(SQL_VARCHAR, 5)});
    EXPECT_TRUE(isWide(make(11, replace.get())));
    EXPECT_EQ(handler.m_calls, (std::vector<std::string_view>{"CoerceScalarFnResultType", "OnCoercionDone",
                                                              "CoerceScalarFnResultType"}));

    handler.m_answers["CoerceScalarFnResultType"] = SQL_BIGINT;
    AutoPtr<AEValueList> mod = Args({Col(SQL_INTEGER), Col(SQL_DOUBLE)});
    Typed modTyped = make(55, mod.get());
    EXPECT_EQ(modTyped.result->GetSqlType(), SQL_BIGINT);
    EXPECT_EQ(modTyped.argumentTypes.at(1)->GetSqlType(), SQL_BIGINT);

    AutoPtr<AEValueList> cast = Args({Col(SQL_INTEGER), Keyword(u"string")});
    EXPECT_EQ(make(72, cast.get()).result->GetSqlType(), SQL_VARCHAR);
    F::CheckArgumentTypes(context.get(), u"CAST", 72, cast.get());
    AutoPtr<AEValueList> unknown = Args({Col(SQL_INTEGER), Keyword(u"TEXTISH")});
    ExpectSqlError([&] { make(72, unknown.get()); }, SESqlErrorId::InvalidSqlDataTypeSpecified,
                   std::vector<std::string>{"TEXTISH"});
}

}  // namespace
}  // namespace Orvex::SQLEngine
