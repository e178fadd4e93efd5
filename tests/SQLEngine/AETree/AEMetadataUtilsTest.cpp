#include "SQLEngine/AETree/AEMetadataUtils.h"

#include <sqlext.h>

#include <limits>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SqlTypeMetadata;
using Testing::ExpectInvalidArgument;
using Testing::ExpectSqlError;

constexpr int32_t kAEMetadataUtilsPlus = 0, kAEMetadataUtilsMultiply = 2, kAEMetadataUtilsDivide = 3,
                  kAEMetadataUtilsUnion = 8, kAEMetadataUtilsCompare = -1;

AutoPtr<SqlTypeMetadata> Type(int16_t sqlType, uint64_t length = 0, int16_t precision = -1,
                              int16_t scale = -1, bool isUnsigned = false) {
    return Testing::MakeType(sqlType, length, precision, scale, isUnsigned);
}

TEST(AEMetadataUtils, ExactArithmeticPrecisionAndScale) {
    struct Case {
        const char* name;
        int32_t rule;
        int16_t p1, s1, p2, s2;
        int16_t precision, scale;
    };
    const Case cases[] = {
        {"DECIMAL(10,2)+DECIMAL(5,4)", kAEMetadataUtilsPlus, 10, 2, 5, 4, 13, 4},
        {"DECIMAL(10,2)*DECIMAL(5,4)", kAEMetadataUtilsMultiply, 10, 2, 5, 4, 16, 6},
        {"DECIMAL(10,2)/DECIMAL(5,4)", kAEMetadataUtilsDivide, 10, 2, 5, 4, 20, 8},
        {"DECIMAL(2,0)/DECIMAL(2,0)", kAEMetadataUtilsDivide, 2, 0, 2, 0, 8, 6},
        // Past 38 digits the scale gives way to whole digits, down to 6 places.
        {"DECIMAL(38,0)+DECIMAL(38,0)", kAEMetadataUtilsPlus, 38, 0, 38, 0, 38, 0},
        {"DECIMAL(38,20)*DECIMAL(38,20)", kAEMetadataUtilsMultiply, 38, 20, 38, 20, 38, 6},
        {"DECIMAL(38,37)*DECIMAL(38,37)", kAEMetadataUtilsMultiply, 38, 37, 38, 37, 38, 35},
        {"DECIMAL(12,3)/DECIMAL(38,0)", kAEMetadataUtilsDivide, 12, 3, 38, 0, 38, 29},
        {"DECIMAL(38,37)+DECIMAL(38,0)", kAEMetadataUtilsPlus, 38, 37, 38, 0, 38, 6},
        {"DECIMAL(38,2)/DECIMAL(38,2)", kAEMetadataUtilsDivide, 38, 2, 38, 2, 38, 6},
        {"union of DECIMAL(10,2) and DECIMAL(5,4)", kAEMetadataUtilsUnion, 10, 2, 5, 4, 12, 4},
        {"rule 9 as union", 9, 10, 2, 5, 4, 12, 4},
        {"rule 10 as union", 10, 10, 2, 5, 4, 12, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AEMetadataUtils::GetResultPrecision(c.rule, c.p1, c.p2, c.s1, c.s2), c.precision);
        EXPECT_EQ(AEMetadataUtils::GetResultScale(c.rule, c.p1, c.p2, c.s1, c.s2), c.scale);
    }
    for (int32_t rule : {-1, 4, 11}) {
        ExpectInvalidArgument([rule] { AEMetadataUtils::GetResultPrecision(rule, 1, 1, 0, 0); });
        ExpectInvalidArgument([rule] { AEMetadataUtils::GetResultScale(rule, 1, 1, 0, 0); });
    }
    EXPECT_EQ(AEMetadataUtils::GetCommonPrecision(SQL_DECIMAL, 50, 10), 38);
    EXPECT_EQ(AEMetadataUtils::GetCommonPrecision(SQL_DOUBLE, 50, 10), 50);
    EXPECT_EQ(AEMetadataUtils::GetCommonScale(SQL_NUMERIC, 3, 5, 2), 3);
    EXPECT_EQ(AEMetadataUtils::GetCommonScale(SQL_DOUBLE, 3, 5, 2), 5);
}

TEST(AEMetadataUtils, ResultLengths) {
    const uint32_t max32 = std::numeric_limits<uint32_t>::max();
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_CHAR, true, 10, 5, kAEMetadataUtilsPlus), 15u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_WVARCHAR, true, 10, 5, kAEMetadataUtilsUnion), 10u);
    // Nested concatenations of long columns: the sum saturates instead of wrapping to a small size.
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_LONGVARCHAR, true, max32 - 1, 5, kAEMetadataUtilsPlus),
              max32);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_VARBINARY, true, 10, 50, kAEMetadataUtilsUnion), 50u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_BIGINT, true, 0, 0, kAEMetadataUtilsUnion), 20u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_BIGINT, false, 0, 0, kAEMetadataUtilsUnion), 19u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_DATE, true, 0, 0, kAEMetadataUtilsUnion), 6u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_TYPE_TIMESTAMP, true, 0, 0, kAEMetadataUtilsUnion), 16u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_GUID, true, 0, 0, kAEMetadataUtilsUnion), 36u);
    EXPECT_EQ(AEMetadataUtils::GetResultLength(SQL_INTERVAL_DAY, true, 5, 9, kAEMetadataUtilsUnion), 0u);
    ExpectInvalidArgument(
        [] { AEMetadataUtils::GetResultLength(SQL_BINARY, true, 1, 1, kAEMetadataUtilsPlus); });
    ExpectInvalidArgument(
        [] { AEMetadataUtils::GetResultLength(SQL_CHAR, true, 1, 1, kAEMetadataUtilsMultiply); });
    ExpectInvalidArgument([] { AEMetadataUtils::GetResultLength(SQL_CHAR, true, 1, 1, 9); });
}

TEST(AEMetadataUtils, OctetLengths) {
    auto left = Type(SQL_VARBINARY, 10);
    auto right = Type(SQL_VARBINARY, 30);
    left->SetOctetLength(10);
    right->SetOctetLength(30);
    struct Case {
        const char* name;
        int16_t sqlType;
        Support::EncodingType encoding;
        int32_t rule;
        uint64_t length;
        uint64_t octets;
    };
    const Case cases[] = {
        // A narrow character may take four bytes in UTF-8: the count is never the character count.
        {"UTF-8 VARCHAR", SQL_VARCHAR, Support::ENC_UTF8, kAEMetadataUtilsUnion, 10, 40},
        {"UTF-16 WCHAR", SQL_WCHAR, Support::ENC_UTF16_LE, kAEMetadataUtilsPlus, 10, 40},
        {"single-byte CHAR", SQL_CHAR, Support::ENC_LATIN1, kAEMetadataUtilsUnion, 10, 10},
        {"binary union", SQL_VARBINARY, Support::ENC_DETECT, kAEMetadataUtilsUnion, 0, 30},
        {"binary sum", SQL_VARBINARY, Support::ENC_DETECT, kAEMetadataUtilsPlus, 0, 40},
        {"interval", SQL_INTERVAL_DAY_TO_SECOND, Support::ENC_DETECT, kAEMetadataUtilsUnion, 0, 34},
        {"BIGINT", SQL_BIGINT, Support::ENC_DETECT, kAEMetadataUtilsUnion, 0, 20},
        {"GUID", SQL_GUID, Support::ENC_DETECT, kAEMetadataUtilsUnion, 0, 16},
        {"DATE", SQL_TYPE_DATE, Support::ENC_DETECT, kAEMetadataUtilsUnion, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Type(c.sqlType);
        if (c.encoding != Support::ENC_DETECT) {
            result->SetEncoding(c.encoding);
        }
        AEMetadataUtils::SetResultOctetLength(c.rule, c.length, *left, *right, *result);
        EXPECT_EQ(result->GetOctetLength(), c.octets);
    }
    auto decimal = Type(SQL_DECIMAL, 0, 12, 2);
    AEMetadataUtils::SetResultOctetLength(kAEMetadataUtilsUnion, 0, *left, *right, *decimal);
    EXPECT_EQ(decimal->GetOctetLength(), 14u);
    auto text = Type(SQL_VARCHAR);
    ExpectInvalidArgument(
        [&] { AEMetadataUtils::SetResultOctetLength(kAEMetadataUtilsDivide, 1, *left, *right, *text); });
}

TEST(AEMetadataUtils, UnionMetadata) {
    struct Case {
        const char* name;
        AutoPtr<SqlTypeMetadata> left;
        AutoPtr<SqlTypeMetadata> right;
        int16_t sqlType;
        uint64_t length;
    };
    Case cases[] = {
        {"VARCHAR(200) and VARCHAR(100)", Type(SQL_VARCHAR, 200), Type(SQL_VARCHAR, 100), SQL_VARCHAR, 200},
        {"CHAR(200) and VARCHAR(300)", Type(SQL_CHAR, 200), Type(SQL_VARCHAR, 300), SQL_LONGVARCHAR, 300},
        {"CHAR(255) and CHAR(10)", Type(SQL_CHAR, 255), Type(SQL_CHAR, 10), SQL_VARCHAR, 255},
        {"WCHAR(256) and CHAR(1)", Type(SQL_WCHAR, 256), Type(SQL_CHAR, 1), SQL_WLONGVARCHAR, 256},
        {"two unsigned BIGINT", Type(SQL_BIGINT, 0, -1, -1, true), Type(SQL_BIGINT, 0, -1, -1, true),
         SQL_BIGINT, 19},
        {"two signed BIGINT", Type(SQL_BIGINT), Type(SQL_BIGINT), SQL_BIGINT, 20},
        {"signed and unsigned BIGINT", Type(SQL_BIGINT), Type(SQL_BIGINT, 0, -1, -1, true), SQL_DECIMAL, 19},
        {"NUMERIC(12,2) and NUMERIC(8,4)", Type(SQL_NUMERIC, 0, 12, 2), Type(SQL_NUMERIC, 0, 8, 4),
         SQL_NUMERIC, 12},
        {"INTERVAL DAY(2) and INTERVAL HOUR(5)", Type(SQL_INTERVAL_DAY, 2), Type(SQL_INTERVAL_HOUR, 5),
         SQL_INTERVAL_DAY_TO_HOUR, 5},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SqlTypeMetadata result = AEMetadataUtils::GetUnionMetadata(*c.left, *c.right);
        EXPECT_EQ(result.GetSqlType(), c.sqlType);
        EXPECT_EQ(result.GetLength(), c.length);
    }
    auto numeric =
        AEMetadataUtils::GetUnionMetadata(*Type(SQL_NUMERIC, 0, 12, 2), *Type(SQL_NUMERIC, 0, 8, 4));
    EXPECT_EQ(numeric.GetPrecision(), 14);
    EXPECT_EQ(numeric.GetScale(), 4);
    // Both unsigned: a signed result could not hold the upper half of their range.
    auto unsignedInts = AEMetadataUtils::GetUnionMetadata(*Type(SQL_INTEGER, 0, -1, -1, true),
                                                          *Type(SQL_INTEGER, 0, -1, -1, true));
    EXPECT_TRUE(unsignedInts.IsUnsigned());
    ExpectSqlError([] { AEMetadataUtils::GetUnionMetadata(*Type(SQL_TYPE_DATE), *Type(SQL_TYPE_TIME)); },
                   SESqlErrorId::IncompatibleBinaryOperandTypes, {"SQL_TYPE_DATE", "SQL_TYPE_TIME", "union"});
}

TEST(AEMetadataUtils, ComparisonMetadata) {
    auto wide = Type(SQL_DECIMAL, 0, 38, 5);
    auto column = Type(SQL_DECIMAL, 0, 10, 2);
    auto result = AEMetadataUtils::GetComparisonMetadata(*wide, *column, false, false);
    EXPECT_EQ(result->GetSqlType(), SQL_DECIMAL);
    EXPECT_EQ(result->GetPrecision(), 38);
    EXPECT_EQ(result->GetScale(), 5);

    // Exact operands meet in a type that holds the widest whole part and the finest fraction of both,
    // past 38 digits where the operands need it: a value of either side converts without losing a
    // digit. Character operands adapt and do not count.
    struct ExactComparisonCase {
        int16_t leftType, leftPrecision, leftScale, rightType, rightPrecision, rightScale;
        int16_t precision, scale;
    };
    const ExactComparisonCase exactCases[] = {
        {SQL_DECIMAL, 10, 2, SQL_INTEGER, 10, 0, 12, 2},    {SQL_BIGINT, 19, 0, SQL_NUMERIC, 5, 4, 23, 4},
        {SQL_DECIMAL, 5, 0, SQL_DECIMAL, 5, 4, 9, 4},       {SQL_DECIMAL, 38, 0, SQL_DECIMAL, 10, 5, 43, 5},
        {SQL_DECIMAL, 30, 10, SQL_DECIMAL, 38, 30, 50, 30}, {SQL_DECIMAL, 38, 0, SQL_DECIMAL, 38, 38, 76, 38},
        {SQL_DECIMAL, 10, 2, SQL_VARCHAR, 4000, 0, 10, 2},
    };
    for (const ExactComparisonCase& c : exactCases) {
        auto exact = AEMetadataUtils::GetComparisonMetadata(
            *Type(c.leftType, 0, c.leftPrecision, c.leftScale),
            *Type(c.rightType, 4000, c.rightPrecision, c.rightScale), false, c.rightType == SQL_VARCHAR);
        EXPECT_EQ(exact->GetPrecision(), c.precision) << c.leftPrecision << "," << c.rightPrecision;
        EXPECT_EQ(exact->GetScale(), c.scale) << c.leftPrecision << "," << c.rightPrecision;
    }

    // A character literal adapts to the column, even where the table would pick another type.
    auto integer = Type(SQL_INTEGER);
    auto literal = Type(SQL_LONGVARCHAR, 1);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadata(*integer, *literal, false, true)->GetSqlType(),
              SQL_INTEGER);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadata(*literal, *integer, true, false)->GetSqlType(),
              SQL_INTEGER);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadata(*literal, *integer, true, true)->GetSqlType(),
              SQL_LONGVARCHAR);

    auto signedInt = Type(SQL_INTEGER);
    auto unsignedInt = Type(SQL_INTEGER, 0, -1, -1, true);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadata(*unsignedInt, *signedInt, false, false)->GetSqlType(),
              SQL_BIGINT);
    EXPECT_FALSE(AEMetadataUtils::GetComparisonMetadata(*unsignedInt, *signedInt, true, false)->IsUnsigned());

    auto binary = Type(SQL_BINARY, 4);
    auto text = Type(SQL_VARCHAR, 4);
    ExpectSqlError([&] { AEMetadataUtils::GetComparisonMetadata(*binary, *text, false, true); },
                   SESqlErrorId::CompareBinaryTypesNotSupported, {});
    ExpectSqlError([&] { AEMetadataUtils::GetComparisonMetadata(*binary, *binary, false, false); },
                   SESqlErrorId::IncompatibleBinaryOperandTypes);
}

DSIColumnMetadata Column(int32_t coercibility, const char* language = "en") {
    DSIColumnMetadata column;
    column.m_collatingCoercibility = coercibility;
    column.m_collation.SetLanguage(language);
    return column;
}

TEST(AEMetadataUtils, CollationMatrix) {
    enum { C = 0, E = 1, I = 2, N = 3, Err = -1 };
    struct Case {
        int32_t left, right;
        int32_t result;        // coercibility, or Err
        int32_t strictResult;  // under a comparison
        char source;           // 'l' or 'r': whose sequence the result carries; '-' none
    };
    const Case cases[] = {
        {C, C, C, C, 'l'},   {C, E, E, E, 'r'}, {C, I, I, I, 'r'},   {C, N, N, Err, '-'}, {E, C, E, E, 'l'},
        {E, I, E, E, 'l'},   {E, N, E, E, 'l'}, {I, C, I, I, 'l'},   {I, E, E, E, 'r'},   {I, N, N, Err, '-'},
        {N, C, N, Err, '-'}, {N, E, E, E, 'r'}, {N, I, N, Err, '-'}, {N, N, N, Err, '-'},
    };
    for (const Case& c : cases) {
        for (int32_t rule : {kAEMetadataUtilsUnion, kAEMetadataUtilsCompare}) {
            SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " rule " << rule);
            const int32_t expected = rule == kAEMetadataUtilsCompare ? c.strictResult : c.result;
            DSIColumnMetadata result = Column(C, "keep");
            if (expected == Err) {
                ExpectSqlError(
                    [&] {
                        AEMetadataUtils::DeriveCollation(rule, Column(c.left, "l"), Column(c.right, "r"),
                                                         result);
                    },
                    SESqlErrorId::IncompatibleCollations, {});
                continue;
            }
            AEMetadataUtils::DeriveCollation(rule, Column(c.left, "l"), Column(c.right, "r"), result);
            EXPECT_EQ(result.m_collatingCoercibility, expected);
            const std::string source = c.source == 'l' ? "l" : c.source == 'r' ? "r" : "keep";
            EXPECT_EQ(result.m_collation.GetLanguage(), source);
        }
    }
    // Equal sequences combine; different implicit ones give none, or an error in a comparison.
    DSIColumnMetadata result;
    AEMetadataUtils::DeriveCollation(kAEMetadataUtilsCompare, Column(I), Column(I), result);
    EXPECT_EQ(result.m_collatingCoercibility, I);
    AEMetadataUtils::DeriveCollation(kAEMetadataUtilsCompare, Column(E), Column(E), result);
    EXPECT_EQ(result.m_collatingCoercibility, E);
    ExpectSqlError(
        [&] {
            AEMetadataUtils::DeriveCollation(kAEMetadataUtilsUnion, Column(E, "a"), Column(E, "b"), result);
        },
        SESqlErrorId::IncompatibleCollations);
    DSIColumnMetadata caseDiffers = Column(I);
    caseDiffers.m_collation.m_isCaseSensitive = false;
    AEMetadataUtils::DeriveCollation(kAEMetadataUtilsPlus, Column(I), caseDiffers, result);
    EXPECT_EQ(result.m_collatingCoercibility, N);
    ExpectSqlError(
        [&] { AEMetadataUtils::DeriveCollation(kAEMetadataUtilsCompare, Column(I), caseDiffers, result); },
        SESqlErrorId::IncompatibleCollations);
}

TEST(AEMetadataUtils, ColumnAttributesTakeTheWeakerSide) {
    DSIColumnMetadata nullableColumn;
    nullableColumn.m_nullable = SQL_NULLABLE;
    nullableColumn.m_updatable = SQL_ATTR_WRITE;
    nullableColumn.m_searchable = SQL_PRED_SEARCHABLE;
    nullableColumn.m_isCaseSensitive = true;
    DSIColumnMetadata literal;
    literal.m_nullable = SQL_NO_NULLS;
    literal.m_updatable = SQL_ATTR_READONLY;
    literal.m_searchable = SQL_PRED_BASIC;
    literal.m_collatingCoercibility = 0;
    DSIColumnMetadata result;
    AEMetadataUtils::DeriveResultColumnAttributes(kAEMetadataUtilsPlus, nullableColumn, literal, result);
    EXPECT_EQ(result.m_nullable, SQL_NULLABLE);
    EXPECT_EQ(result.m_updatable, SQL_ATTR_READONLY);
    EXPECT_EQ(result.m_searchable, SQL_PRED_BASIC);
    EXPECT_TRUE(result.m_isCaseSensitive);
    EXPECT_FALSE(result.m_isAutoUnique);
    EXPECT_EQ(result.m_collatingCoercibility, 2);

    DSIColumnMetadata unknown;
    unknown.m_nullable = SQL_NULLABLE_UNKNOWN;
    unknown.m_updatable = SQL_ATTR_READWRITE_UNKNOWN;
    DSIColumnMetadata writable;
    writable.m_nullable = SQL_NO_NULLS;
    writable.m_updatable = SQL_ATTR_WRITE;
    AEMetadataUtils::DeriveResultColumnAttributes(kAEMetadataUtilsUnion, unknown, writable, result);
    EXPECT_EQ(result.m_nullable, SQL_NULLABLE_UNKNOWN);
    EXPECT_EQ(result.m_updatable, SQL_ATTR_READWRITE_UNKNOWN);
    AEMetadataUtils::DeriveResultColumnAttributes(kAEMetadataUtilsUnion, writable, writable, result);
    EXPECT_EQ(result.m_nullable, SQL_NO_NULLS);
    EXPECT_EQ(result.m_updatable, SQL_ATTR_WRITE);
}

TEST(AEMetadataUtils, CharacterLiteralOperandAdaptsToTheOtherSide) {
    Testing::TypedValue integer(SQL_INTEGER);
    Testing::TypedValue binary(SQL_BINARY, 4);
    AELiteral five(2, u"5", false, false);
    AELiteral other(2, u"abc", false, false);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadataForOperands(integer, five)->GetSqlType(), SQL_INTEGER);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadataForOperands(five, integer)->GetSqlType(), SQL_INTEGER);
    EXPECT_EQ(AEMetadataUtils::GetComparisonMetadataForOperands(five, other)->GetSqlType(),
              AESqlTypesLookupTable::GetResultType(4, *five.GetMetadata(), *other.GetMetadata()));
    ExpectSqlError([&] { AEMetadataUtils::GetComparisonMetadataForOperands(binary, five); },
                   SESqlErrorId::CompareBinaryTypesNotSupported, {});
}

}  // namespace
}  // namespace Orvex::SQLEngine
