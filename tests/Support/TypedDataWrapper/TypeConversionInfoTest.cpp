#include "Support/TypedDataWrapper/TypeConversionInfo.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/InvalidArgumentException.h"

namespace Orvex::Support {
namespace {

// Every code that has a type; all others, inside the tables' range or far outside it, must answer
// the "no type" index without reading past a table.
const std::map<int, int> kSqlCodeTypes = {
    {1, 38},   {12, 39},  {-1, 40},  {-8, 41},  {-9, 42},  {-10, 43}, {-7, 44},  {-2, 45},
    {-3, 46},  {-4, 47},  {2, 48},   {3, 49},   {-6, 51},  {5, 52},   {4, 54},   {-5, 56},
    {7, 58},   {6, 59},   {8, 60},   {9, 61},   {91, 61},  {10, 62},  {92, 62},  {11, 63},
    {93, 63},  {-11, 77}, {101, 75}, {102, 73}, {103, 64}, {104, 68}, {105, 71}, {106, 74},
    {107, 76}, {108, 65}, {109, 66}, {110, 67}, {111, 69}, {112, 70}, {113, 72},
};

const std::map<int, int> kCCodeTypes = {
    {1, 0},    {-7, 1},   {-8, 2},   {-2, 3},   {2, 4},    {-26, 5},  {-28, 6},  {-6, 6},
    {-25, 8},  {-27, 9},  {-15, 10}, {-17, 11}, {5, 10},   {-16, 13}, {-18, 14}, {4, 13},
    {7, 16},   {8, 17},   {9, 18},   {91, 18},  {10, 19},  {92, 19},  {11, 20},  {93, 20},
    {-11, 34}, {99, 35},  {101, 32}, {102, 30}, {103, 21}, {104, 25}, {105, 28}, {106, 31},
    {107, 33}, {108, 22}, {109, 23}, {110, 24}, {111, 26}, {112, 27}, {113, 29},
};

int Expected(const std::map<int, int>& in_table, int in_code) {
    auto it = in_table.find(in_code);
    return it == in_table.end() ? 78 : it->second;
}

TEST(TypeConversionInfo, MapsEverySqlCodeAndAnswersNoTypeForTheRest) {
    for (int code = -32768; code <= 32767; ++code) {
        const int expected = Expected(kSqlCodeTypes, code);
        const auto sqlType = static_cast<int16_t>(code);
        ASSERT_EQ(TypeConversionInfo::GetSqlTDWType(sqlType), expected) << "code " << code;
        ASSERT_EQ(TypeConversionInfo::IsSqlTypeSupported(sqlType), expected != 78) << "code " << code;
    }
}

TEST(TypeConversionInfo, MapsEveryCCodeAndAnswersNoTypeForTheRest) {
    for (int code = -32768; code <= 32767; ++code) {
        const int expected = Expected(kCCodeTypes, code);
        const auto cType = static_cast<int16_t>(code);
        ASSERT_EQ(TypeConversionInfo::GetCTDWType(cType), expected) << "code " << code;
        ASSERT_EQ(TypeConversionInfo::IsCTypeSupported(cType), expected != 78) << "code " << code;
    }
}

struct TypeCase {
    int type;
    const char* name;
    int32_t odbcCode;
    int defaultCType;  // -1: not a SQL type, GetDefaultCType throws
};

constexpr TypeCase kTypeCases[] = {
    {0, "SQL_C_CHAR", 1, -1},
    {1, "SQL_C_BIT", -7, -1},
    {2, "SQL_C_WCHAR", -8, -1},
    {3, "SQL_C_BINARY", -2, -1},
    {4, "SQL_C_NUMERIC", 2, -1},
    {5, "SQL_C_STINYINT", -26, -1},
    {6, "SQL_C_UTINYINT", -28, -1},
    {7, "SQL_C_TINYINT", -6, -1},
    {8, "SQL_C_SBIGINT", -25, -1},
    {9, "SQL_C_UBIGINT", -27, -1},
    {10, "SQL_C_SSHORT", -15, -1},
    {11, "SQL_C_USHORT", -17, -1},
    {12, "SQL_C_SHORT", 5, -1},
    {13, "SQL_C_SLONG", -16, -1},
    {14, "SQL_C_ULONG", -18, -1},
    {15, "SQL_C_LONG", 4, -1},
    {16, "SQL_C_FLOAT", 7, -1},
    {17, "SQL_C_DOUBLE", 8, -1},
    {18, "SQL_C_TYPE_DATE", 91, -1},
    {19, "SQL_C_TYPE_TIME", 92, -1},
    {20, "SQL_C_TYPE_TIMESTAMP", 93, -1},
    {21, "SQL_C_INTERVAL_DAY", 103, -1},
    {22, "SQL_C_INTERVAL_DAY_TO_HOUR", 108, -1},
    {23, "SQL_C_INTERVAL_DAY_TO_MINUTE", 109, -1},
    {24, "SQL_C_INTERVAL_DAY_TO_SECOND", 110, -1},
    {25, "SQL_C_INTERVAL_HOUR", 104, -1},
    {26, "SQL_C_INTERVAL_HOUR_TO_MINUTE", 111, -1},
    {27, "SQL_C_INTERVAL_HOUR_TO_SECOND", 112, -1},
    {28, "SQL_C_INTERVAL_MINUTE", 105, -1},
    {29, "SQL_C_INTERVAL_MINUTE_TO_SECOND", 113, -1},
    {30, "SQL_C_INTERVAL_MONTH", 102, -1},
    {31, "SQL_C_INTERVAL_SECOND", 106, -1},
    {32, "SQL_C_INTERVAL_YEAR", 101, -1},
    {33, "SQL_C_INTERVAL_YEAR_TO_MONTH", 107, -1},
    {34, "SQL_C_GUID", -11, -1},
    {35, "SQL_C_DEFAULT", 99, -1},
    {36, "SQL_C_XML", 0, -1},
    {37, "UNKNOWN", 0, -1},
    {38, "SQL_CHAR", 1, 0},
    {39, "SQL_VARCHAR", 12, 0},
    {40, "SQL_LONGVARCHAR", -1, 0},
    {41, "SQL_WCHAR", -8, 2},
    {42, "SQL_WVARCHAR", -9, 2},
    {43, "SQL_WLONGVARCHAR", -10, 2},
    {44, "SQL_BIT", -7, 1},
    {45, "SQL_BINARY", -2, 3},
    {46, "SQL_VARBINARY", -3, 3},
    {47, "SQL_LONGVARBINARY", -4, 3},
    {48, "SQL_NUMERIC", 2, 0},
    {49, "SQL_DECIMAL", 3, 0},
    {50, "SQL_TINYINT", -6, 5},
    {51, "SQL_TINYINT", -6, 6},
    {52, "SQL_SMALLINT", 5, 10},
    {53, "SQL_SMALLINT", 5, 11},
    {54, "SQL_INTEGER", 4, 13},
    {55, "SQL_INTEGER", 4, 14},
    {56, "SQL_BIGINT", -5, 8},
    {57, "SQL_BIGINT", -5, 9},
    {58, "SQL_REAL", 7, 16},
    {59, "SQL_FLOAT", 6, 17},
    {60, "SQL_DOUBLE", 8, 17},
    {61, "SQL_TYPE_DATE", 91, 18},
    {62, "SQL_TYPE_TIME", 92, 19},
    {63, "SQL_TYPE_TIMESTAMP", 93, 20},
    {64, "SQL_INTERVAL_DAY", 0, 21},
    {65, "SQL_INTERVAL_DAY_TO_HOUR", 0, 22},
    {66, "SQL_INTERVAL_DAY_TO_MINUTE", 0, 23},
    {67, "SQL_INTERVAL_DAY_TO_SECOND", 0, 24},
    {68, "SQL_INTERVAL_HOUR", 0, 25},
    {69, "SQL_INTERVAL_HOUR_TO_MINUTE", 0, 26},
    {70, "SQL_INTERVAL_HOUR_TO_SECOND", 0, 27},
    {71, "SQL_INTERVAL_MINUTE", 0, 28},
    {72, "SQL_INTERVAL_MINUTE_TO_SECOND", 0, 29},
    {73, "SQL_INTERVAL_MONTH", 0, 30},
    {74, "SQL_INTERVAL_SECOND", 0, 31},
    {75, "SQL_INTERVAL_YEAR", 0, 32},
    {76, "SQL_INTERVAL_YEAR_TO_MONTH", 0, 33},
    {77, "SQL_GUID", -11, 34},
    {78, "SQL_NOTYPE", 0, -1},
    // Outside the numbering.
    {79, "UNKNOWN", 0, -1},
    {-1, "UNKNOWN", 0, -1},
    {1000000, "UNKNOWN", 0, -1},
};

TEST(TypeConversionInfo, AnswersNameCodeAndDefaultCTypeOfEveryType) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.type);
        const auto type = static_cast<TDWType>(c.type);
        EXPECT_EQ(GetTDWTypeName(type), orvex_wstring(c.name));
        EXPECT_EQ(TypeConversionInfo::GetTypeCode(type), c.odbcCode);
        EXPECT_EQ(TypeConversionInfo::IsSqlTDWType(type), c.type > 37);
        if (c.defaultCType >= 0) {
            EXPECT_EQ(TypeConversionInfo::GetDefaultCType(type), c.defaultCType);
        } else {
            try {
                TypeConversionInfo::GetDefaultCType(type);
                ADD_FAILURE() << "no exception";
            } catch (const InvalidArgumentException& e) {
                ExpectError(e, "InvalidArgumentParam",
                            {"in_srcTDWType", "TypedDataWrapper\\TypeConversionInfo", "287"});
            }
        }
    }
}

TEST(TypeConversionInfo, DefaultCTypeCodesAreThoseOfTheCSide) {
    // The ODBC layer reports a SQL type's default C type by its code: the SQL interval types must
    // lead to the C interval codes although they have no code of their own.
    EXPECT_EQ(TypeConversionInfo::GetTypeCode(TypeConversionInfo::GetDefaultCType(TDW_SQL_INTERVAL_YEAR)),
              101);
    EXPECT_EQ(TypeConversionInfo::GetTypeCode(TypeConversionInfo::GetDefaultCType(TDW_SQL_UINTEGER)), -18);
}

}  // namespace
}  // namespace Orvex::Support
