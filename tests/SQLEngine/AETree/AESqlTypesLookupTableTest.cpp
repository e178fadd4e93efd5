#include "SQLEngine/AETree/AESqlTypesLookupTable.h"

#include <sqlext.h>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectInvalidArgument;
using Testing::ExpectSqlError;

constexpr int32_t kAESqlTypesLookupTablePlus = 0, kMinus = 1, kAESqlTypesLookupTableDivide = 2,
                  kAESqlTypesLookupTableMultiply = 3, kAESqlTypesLookupTableCompare = 4,
                  kAESqlTypesLookupTableUnion = 5;
constexpr int16_t kNone = AESqlTypesLookupTable::kIncompatible;

int16_t Lookup(int32_t kind, int16_t left, int16_t right, bool leftUnsigned = false,
               bool rightUnsigned = false) {
    try {
        return AESqlTypesLookupTable::GetResultTypeForTypes(kind, left, leftUnsigned, right, rightUnsigned);
    } catch (const SESqlErrorException&) {
        return kNone;
    }
}

struct Cell {
    const char* name;
    int32_t kind;
    int16_t left;
    int16_t right;
    int16_t expected;
};

template <std::size_t N>
void ExpectCells(const Cell (&cells)[N]) {
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lookup(c.kind, c.left, c.right), c.expected);
    }
}

TEST(AESqlTypesLookupTable, NamedCells) {
    const Cell cells[] = {
        {"INTEGER+INTEGER", kAESqlTypesLookupTablePlus, SQL_INTEGER, SQL_INTEGER, SQL_BIGINT},
        {"BIGINT+BIGINT", kAESqlTypesLookupTablePlus, SQL_BIGINT, SQL_BIGINT, SQL_BIGINT},
        {"BIGINT*INTEGER", kAESqlTypesLookupTableMultiply, SQL_BIGINT, SQL_INTEGER, SQL_BIGINT},
        {"BIT-TINYINT", kMinus, SQL_BIT, SQL_TINYINT, SQL_BIGINT},
        {"INTEGER/INTEGER", kAESqlTypesLookupTableDivide, SQL_INTEGER, SQL_INTEGER, SQL_DOUBLE},
        {"INTEGER+NUMERIC", kAESqlTypesLookupTablePlus, SQL_INTEGER, SQL_NUMERIC, SQL_NUMERIC},
        {"NUMERIC+INTEGER", kAESqlTypesLookupTablePlus, SQL_NUMERIC, SQL_INTEGER, SQL_DECIMAL},
        {"NUMERIC+NUMERIC", kAESqlTypesLookupTablePlus, SQL_NUMERIC, SQL_NUMERIC, SQL_NUMERIC},
        {"FLOAT+DECIMAL", kAESqlTypesLookupTablePlus, SQL_FLOAT, SQL_DECIMAL, SQL_FLOAT},
        {"DECIMAL+REAL", kAESqlTypesLookupTablePlus, SQL_DECIMAL, SQL_REAL, SQL_DOUBLE},
        {"CHAR+VARCHAR", kAESqlTypesLookupTablePlus, SQL_CHAR, SQL_VARCHAR, SQL_CHAR},
        {"VARCHAR+CHAR", kAESqlTypesLookupTablePlus, SQL_VARCHAR, SQL_CHAR, SQL_VARCHAR},
        {"CHAR+WVARCHAR", kAESqlTypesLookupTablePlus, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR},
        {"WCHAR+LONGVARCHAR", kAESqlTypesLookupTablePlus, SQL_WCHAR, SQL_LONGVARCHAR, SQL_WLONGVARCHAR},
        {"TIMESTAMP+INTERVAL DAY", kAESqlTypesLookupTablePlus, SQL_TYPE_TIMESTAMP, SQL_INTERVAL_DAY,
         SQL_TYPE_TIMESTAMP},
        {"INTEGER+TIMESTAMP", kAESqlTypesLookupTablePlus, SQL_INTEGER, SQL_TYPE_TIMESTAMP,
         SQL_TYPE_TIMESTAMP},
        {"ODBC2 DATE+INTEGER", kAESqlTypesLookupTablePlus, SQL_DATE, SQL_INTEGER, SQL_TYPE_DATE},
        {"DATE+INTERVAL DAY", kAESqlTypesLookupTablePlus, SQL_TYPE_DATE, SQL_INTERVAL_DAY, kNone},
        {"INTERVAL DAY+INTERVAL HOUR", kAESqlTypesLookupTablePlus, SQL_INTERVAL_DAY, SQL_INTERVAL_HOUR,
         SQL_INTERVAL_DAY_TO_HOUR},
        {"INTERVAL YEAR+INTERVAL MONTH", kAESqlTypesLookupTablePlus, SQL_INTERVAL_YEAR, SQL_INTERVAL_MONTH,
         SQL_INTERVAL_YEAR_TO_MONTH},
        {"INTERVAL YEAR+INTERVAL DAY", kAESqlTypesLookupTablePlus, SQL_INTERVAL_YEAR, SQL_INTERVAL_DAY,
         kNone},
        {"VARCHAR+DECIMAL", kAESqlTypesLookupTablePlus, SQL_VARCHAR, SQL_DECIMAL, kNone},
        {"BINARY+BINARY", kAESqlTypesLookupTablePlus, SQL_BINARY, SQL_BINARY, kNone},
        {"TIME+INTEGER", kAESqlTypesLookupTablePlus, SQL_TYPE_TIME, SQL_INTEGER, kNone},
        {"BIT+DATE", kAESqlTypesLookupTablePlus, SQL_BIT, SQL_TYPE_DATE, kNone},
        {"TIMESTAMP-TIMESTAMP", kMinus, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, SQL_DOUBLE},
        {"DATE-TIMESTAMP", kMinus, SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, SQL_DOUBLE},
        {"DATE-INTEGER", kMinus, SQL_TYPE_DATE, SQL_INTEGER, SQL_TYPE_DATE},
        {"INTEGER-TIMESTAMP", kMinus, SQL_INTEGER, SQL_TYPE_TIMESTAMP, kNone},
        {"CHAR-CHAR", kMinus, SQL_CHAR, SQL_CHAR, kNone},
        {"INTERVAL DAY*2", kAESqlTypesLookupTableMultiply, SQL_INTERVAL_DAY, SQL_INTEGER, SQL_INTERVAL_DAY},
        {"2*INTERVAL DAY", kAESqlTypesLookupTableMultiply, SQL_INTEGER, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY},
        {"INTERVAL*INTERVAL", kAESqlTypesLookupTableMultiply, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY, kNone},
        {"INTERVAL DAY/2", kAESqlTypesLookupTableDivide, SQL_INTERVAL_DAY, SQL_INTEGER, SQL_INTERVAL_DAY},
        {"2/INTERVAL DAY", kAESqlTypesLookupTableDivide, SQL_INTEGER, SQL_INTERVAL_DAY, kNone},
        {"BIT/DOUBLE", kAESqlTypesLookupTableDivide, SQL_BIT, SQL_DOUBLE, SQL_DOUBLE},
        {"BINARY=BINARY", kAESqlTypesLookupTableCompare, SQL_BINARY, SQL_BINARY, kNone},
        {"CHAR=INTERVAL DAY", kAESqlTypesLookupTableCompare, SQL_CHAR, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY},
        {"INTERVAL DAY=CHAR", kAESqlTypesLookupTableCompare, SQL_INTERVAL_DAY, SQL_CHAR, kNone},
        {"INTEGER=INTERVAL DAY", kAESqlTypesLookupTableCompare, SQL_INTEGER, SQL_INTERVAL_DAY, kNone},
        {"VARCHAR=INTEGER", kAESqlTypesLookupTableCompare, SQL_VARCHAR, SQL_INTEGER, SQL_INTEGER},
        {"LONGVARCHAR=DOUBLE", kAESqlTypesLookupTableCompare, SQL_LONGVARCHAR, SQL_DOUBLE, SQL_LONGVARCHAR},
        {"DOUBLE=FLOAT", kAESqlTypesLookupTableCompare, SQL_DOUBLE, SQL_FLOAT, SQL_FLOAT},
        {"DATE=TIME", kAESqlTypesLookupTableCompare, SQL_TYPE_DATE, SQL_TYPE_TIME, SQL_TYPE_DATE},
        {"GUID=WVARCHAR", kAESqlTypesLookupTableCompare, SQL_GUID, SQL_WVARCHAR, SQL_GUID},
        {"VARCHAR=GUID", kAESqlTypesLookupTableCompare, SQL_VARCHAR, SQL_GUID, SQL_GUID},
        {"GUID=INTEGER", kAESqlTypesLookupTableCompare, SQL_GUID, SQL_INTEGER, kNone},
        {"TIMESTAMP=INTEGER", kAESqlTypesLookupTableCompare, SQL_TYPE_TIMESTAMP, SQL_INTEGER, kNone},
        {"DECIMAL=TIMESTAMP", kAESqlTypesLookupTableCompare, SQL_DECIMAL, SQL_TYPE_TIMESTAMP, kNone},
        {"DATE=DOUBLE", kAESqlTypesLookupTableCompare, SQL_TYPE_DATE, SQL_DOUBLE, kNone},
        {"BIT=TIME", kAESqlTypesLookupTableCompare, SQL_BIT, SQL_TYPE_TIME, kNone},
        {"VARCHAR=TIMESTAMP", kAESqlTypesLookupTableCompare, SQL_VARCHAR, SQL_TYPE_TIMESTAMP,
         SQL_TYPE_TIMESTAMP},
        {"CHAR UNION CHAR", kAESqlTypesLookupTableUnion, SQL_CHAR, SQL_CHAR, SQL_VARCHAR},
        {"WCHAR UNION CHAR", kAESqlTypesLookupTableUnion, SQL_WCHAR, SQL_CHAR, SQL_WVARCHAR},
        {"LONGVARCHAR UNION WCHAR", kAESqlTypesLookupTableUnion, SQL_LONGVARCHAR, SQL_WCHAR,
         SQL_WLONGVARCHAR},
        {"BINARY UNION VARBINARY", kAESqlTypesLookupTableUnion, SQL_BINARY, SQL_VARBINARY, SQL_VARBINARY},
        {"BIT UNION INTEGER", kAESqlTypesLookupTableUnion, SQL_BIT, SQL_INTEGER, kNone},
        {"INTEGER UNION BIT", kAESqlTypesLookupTableUnion, SQL_INTEGER, SQL_BIT, SQL_INTEGER},
        {"BIT UNION BIT", kAESqlTypesLookupTableUnion, SQL_BIT, SQL_BIT, SQL_BIT},
        {"SMALLINT UNION BIGINT", kAESqlTypesLookupTableUnion, SQL_SMALLINT, SQL_BIGINT, SQL_BIGINT},
        {"REAL UNION INTEGER", kAESqlTypesLookupTableUnion, SQL_REAL, SQL_INTEGER, SQL_DOUBLE},
        {"NUMERIC UNION FLOAT", kAESqlTypesLookupTableUnion, SQL_NUMERIC, SQL_FLOAT, SQL_FLOAT},
        {"FLOAT UNION TINYINT", kAESqlTypesLookupTableUnion, SQL_FLOAT, SQL_TINYINT, SQL_DOUBLE},
        {"NUMERIC UNION DECIMAL", kAESqlTypesLookupTableUnion, SQL_NUMERIC, SQL_DECIMAL, SQL_DECIMAL},
        {"INTEGER UNION NUMERIC", kAESqlTypesLookupTableUnion, SQL_INTEGER, SQL_NUMERIC, SQL_NUMERIC},
        {"DATE UNION TIME", kAESqlTypesLookupTableUnion, SQL_TYPE_DATE, SQL_TYPE_TIME, kNone},
        {"TIME UNION TIMESTAMP", kAESqlTypesLookupTableUnion, SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP,
         SQL_TYPE_TIMESTAMP},
        {"CHAR UNION INTEGER", kAESqlTypesLookupTableUnion, SQL_CHAR, SQL_INTEGER, kNone},
        {"GUID UNION GUID", kAESqlTypesLookupTableUnion, SQL_GUID, SQL_GUID, SQL_GUID},
    };
    ExpectCells(cells);
}

// Cells kept as the rules give them although they look wrong; the execution subsystems decide later
// whether they change.
TEST(AESqlTypesLookupTable, KnownAnomaliesAreKept) {
    const Cell cells[] = {
        {"SECOND+MINUTE", kAESqlTypesLookupTablePlus, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE,
         SQL_INTERVAL_HOUR_TO_SECOND},
        {"SECOND-MINUTE TO SECOND", kMinus, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND,
         SQL_INTERVAL_HOUR_TO_SECOND},
        {"SECOND=MINUTE", kAESqlTypesLookupTableCompare, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE,
         SQL_INTERVAL_HOUR_TO_SECOND},
        {"SECOND UNION MINUTE", kAESqlTypesLookupTableUnion, SQL_INTERVAL_SECOND, SQL_INTERVAL_MINUTE,
         SQL_INTERVAL_HOUR_TO_SECOND},
        {"MINUTE+SECOND", kAESqlTypesLookupTablePlus, SQL_INTERVAL_MINUTE, SQL_INTERVAL_SECOND,
         SQL_INTERVAL_MINUTE_TO_SECOND},
        {"VARCHAR-TIMESTAMP", kMinus, SQL_VARCHAR, SQL_TYPE_TIMESTAMP, SQL_INTEGER},
        {"TIMESTAMP-CHAR", kMinus, SQL_TYPE_TIMESTAMP, SQL_CHAR, SQL_DOUBLE},
        {"DECIMAL+VARCHAR", kAESqlTypesLookupTablePlus, SQL_DECIMAL, SQL_VARCHAR, SQL_DECIMAL},
        {"NUMERIC+VARCHAR", kAESqlTypesLookupTablePlus, SQL_NUMERIC, SQL_VARCHAR, SQL_DECIMAL},
        {"DOUBLE/BIT", kAESqlTypesLookupTableDivide, SQL_DOUBLE, SQL_BIT, kNone},
    };
    ExpectCells(cells);
}

TEST(AESqlTypesLookupTable, UnsignedSideWidensWhenFlagsDiffer) {
    EXPECT_EQ(Lookup(kAESqlTypesLookupTableCompare, SQL_INTEGER, SQL_INTEGER, true, false), SQL_BIGINT);
    EXPECT_EQ(Lookup(kAESqlTypesLookupTableCompare, SQL_BIGINT, SQL_SMALLINT, true, false), SQL_DECIMAL);
    EXPECT_EQ(Lookup(kAESqlTypesLookupTableUnion, SQL_SMALLINT, SQL_TINYINT, false, true), SQL_SMALLINT);
    // Equal flags: no widening.
    EXPECT_EQ(Lookup(kAESqlTypesLookupTableCompare, SQL_INTEGER, SQL_INTEGER, true, true), SQL_INTEGER);
    // Non-integer types keep their code.
    EXPECT_EQ(Lookup(kAESqlTypesLookupTableCompare, SQL_VARCHAR, SQL_INTEGER, true, false), SQL_INTEGER);
}

TEST(AESqlTypesLookupTable, MetadataFormTakesTypeAndSignFromDescriptions) {
    auto& factory = Support::SqlTypeMetadataFactory::GetInstance();
    auto unsignedInt = factory.CreateNewSqlTypeMetadata(SQL_INTEGER, true, 0);
    auto signedInt = factory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, 0);
    EXPECT_EQ(AESqlTypesLookupTable::GetResultType(kAESqlTypesLookupTableCompare, *unsignedInt, *signedInt),
              SQL_BIGINT);
    EXPECT_EQ(AESqlTypesLookupTable::GetResultType(kAESqlTypesLookupTablePlus, *signedInt, *signedInt),
              SQL_BIGINT);
}

TEST(AESqlTypesLookupTable, IncompatiblePairNamesTypesAfterWideningAndOperation) {
    ExpectSqlError(
        [] {
            AESqlTypesLookupTable::GetResultTypeForTypes(kMinus, SQL_INTEGER, false, SQL_TYPE_TIMESTAMP,
                                                         true);
        },
        SESqlErrorId::IncompatibleBinaryOperandTypes, {"SQL_INTEGER", "SQL_TYPE_TIMESTAMP", "binary minus"});
    ExpectSqlError(
        [] {
            AESqlTypesLookupTable::GetResultTypeForTypes(kAESqlTypesLookupTableDivide, SQL_INTEGER, true,
                                                         SQL_INTERVAL_DAY, false);
        },
        SESqlErrorId::IncompatibleBinaryOperandTypes, {"SQL_BIGINT", "SQL_INTERVAL_DAY", "divide"});
    ExpectSqlError(
        [] {
            AESqlTypesLookupTable::GetResultTypeForTypes(kAESqlTypesLookupTableUnion, SQL_TYPE_DATE, false,
                                                         SQL_TYPE_TIME, false);
        },
        SESqlErrorId::IncompatibleBinaryOperandTypes, {"SQL_TYPE_DATE", "SQL_TYPE_TIME", "union"});
}

TEST(AESqlTypesLookupTable, TypeErrorComesBeforeKindError) {
    // The extremes check that a code far outside the table cannot wrap its slot back into it.
    for (int16_t code : {int16_t(0), int16_t(-15), int16_t(-12), int16_t(114), int16_t(500),
                         int16_t(INT16_MIN), int16_t(INT16_MAX)}) {
        SCOPED_TRACE(code);
        ExpectSqlError(
            [code] { AESqlTypesLookupTable::GetResultTypeForTypes(6, code, false, SQL_INTEGER, false); },
            SESqlErrorId::InvalidSqlDataType);
        ExpectSqlError(
            [code] { AESqlTypesLookupTable::GetResultTypeForTypes(6, SQL_INTEGER, false, code, false); },
            SESqlErrorId::InvalidSqlDataType);
        ExpectSqlError([code] { AESqlTypesLookupTable::GetTypeIndex(code); },
                       SESqlErrorId::InvalidSqlDataType);
    }
    // 6 and 7 fall inside a pair's block of cells, 8 on the next pair's.
    for (int32_t kind : {6, 7, 8, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(kind);
        Testing::ExpectInvalidArgument([kind] {
            AESqlTypesLookupTable::GetResultTypeForTypes(kind, SQL_INTEGER, false, SQL_INTEGER, false);
        });
    }
}

TEST(AESqlTypesLookupTable, IndexesNamesAndRuleCodes) {
    EXPECT_EQ(AESqlTypesLookupTable::GetTypeIndex(SQL_CHAR), 0);
    EXPECT_EQ(AESqlTypesLookupTable::GetTypeIndex(SQL_DATE),
              AESqlTypesLookupTable::GetTypeIndex(SQL_TYPE_DATE));
    EXPECT_EQ(AESqlTypesLookupTable::GetTypeIndex(SQL_TIMESTAMP), 12);
    EXPECT_EQ(AESqlTypesLookupTable::GetTypeIndex(SQL_GUID), 35);
    const char* names[] = {"binary plus", "binary minus", "divide", "multiply", "boolean operation", "union"};
    const int32_t rules[] = {0, 1, 3, 2, -1, 8};
    for (int32_t kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Testing::Utf8(AESqlTypesLookupTable::GetOperationName(kind)), names[kind]);
        if (rules[kind] >= 0) {
            EXPECT_EQ(AESqlTypesLookupTable::GetMetadataOperation(kind), rules[kind]);
        } else {
            ExpectInvalidArgument([kind] { AESqlTypesLookupTable::GetMetadataOperation(kind); });
        }
    }
    ExpectInvalidArgument([] { AESqlTypesLookupTable::GetOperationName(6); });
    ExpectInvalidArgument([] { AESqlTypesLookupTable::GetMetadataOperation(6); });
}

// Whole-table properties that the rules imply, checked over all 7,776 cells.
TEST(AESqlTypesLookupTable, EveryCellIsATypeOfTheTableOrIncompatible) {
    const int16_t codes[] = {1,   12,  -1,  -7,  -6,  5,   4,   -5,  6,   7,   3,   2,
                             93,  -8,  -9,  -10, -2,  -3,  -4,  8,   91,  92,  103, 108,
                             109, 110, 104, 111, 112, 105, 113, 102, 106, 101, 107, -11};
    for (int32_t kind = 0; kind < 6; ++kind) {
        for (int16_t l : codes) {
            for (int16_t r : codes) {
                const int16_t cell = Lookup(kind, l, r);
                if (cell == kNone) {
                    continue;
                }
                ASSERT_NO_THROW(AESqlTypesLookupTable::GetTypeIndex(cell)) << kind << " " << l << " " << r;
                ASSERT_NE(cell, SQL_DATE);
                ASSERT_NE(cell, SQL_TIMESTAMP);
                // A union keeps to the operands' group, never a type from outside both.
                if (kind == kAESqlTypesLookupTableUnion && l == r) {
                    const bool varyingChar =
                        (l == SQL_CHAR && cell == SQL_VARCHAR) || (l == SQL_WCHAR && cell == SQL_WVARCHAR);
                    ASSERT_TRUE(cell == l || varyingChar) << l;
                }
            }
        }
    }
}

// A REAL meets the double precision types in theirs, which hold its every value: a DOUBLE rounded to
// a REAL would equal values it does not.
TEST(AESqlTypesLookupTable, RealComparesInDoublePrecision) {
    const Cell cells[] = {
        {"DOUBLE=REAL", kAESqlTypesLookupTableCompare, SQL_DOUBLE, SQL_REAL, SQL_DOUBLE},
        {"REAL=DOUBLE", kAESqlTypesLookupTableCompare, SQL_REAL, SQL_DOUBLE, SQL_DOUBLE},
        {"REAL=FLOAT", kAESqlTypesLookupTableCompare, SQL_REAL, SQL_FLOAT, SQL_FLOAT},
        {"REAL=DECIMAL", kAESqlTypesLookupTableCompare, SQL_REAL, SQL_DECIMAL, SQL_REAL},
    };
    ExpectCells(cells);
}

}  // namespace
}  // namespace Orvex::SQLEngine
