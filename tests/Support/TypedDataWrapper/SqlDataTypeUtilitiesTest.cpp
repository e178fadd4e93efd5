#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <set>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

using SqlDataTypeUtilitiesPredicate = bool (SqlDataTypeUtilities::*)(int16_t) const;

struct SqlDataTypeUtilitiesPredicateCase {
    const char* name;
    SqlDataTypeUtilitiesPredicate predicate;
    std::set<int> trueFor;
};

const SqlDataTypeUtilitiesPredicateCase kSqlDataTypeUtilitiesPredicates[] = {
    {"IsCharacterType", &SqlDataTypeUtilities::IsCharacterType, {1, 12, -1}},
    {"IsWideCharacterType", &SqlDataTypeUtilities::IsWideCharacterType, {-8, -9, -10}},
    {"IsAnyCharacterType", &SqlDataTypeUtilities::IsAnyCharacterType, {1, 12, -1, -8, -9, -10}},
    {"IsBinaryType", &SqlDataTypeUtilities::IsBinaryType, {-2, -3, -4}},
    {"IsCharacterOrBinaryType",
     &SqlDataTypeUtilities::IsCharacterOrBinaryType,
     {1, 12, -1, -8, -9, -10, -2, -3, -4}},
    {"IsLongType", &SqlDataTypeUtilities::IsLongType, {-1, -4, -10}},
    {"IsApproximateNumericType", &SqlDataTypeUtilities::IsApproximateNumericType, {6, 7, 8}},
    {"IsExactNumericType", &SqlDataTypeUtilities::IsExactNumericType, {2, 3}},
    {"IsIntegerType", &SqlDataTypeUtilities::IsIntegerType, {4, 5, -6, -5}},
    {"IsNumericType", &SqlDataTypeUtilities::IsNumericType, {6, 7, 8, 2, 3, 4, 5, -6, -5}},
    {"IsTimeOrTimestampType", &SqlDataTypeUtilities::IsTimeOrTimestampType, {10, 11, 92, 93}},
    {"IsDatetimeType", &SqlDataTypeUtilities::IsDatetimeType, {9, 91, 10, 11, 92, 93}},
    {"IsIntervalType",
     &SqlDataTypeUtilities::IsIntervalType,
     {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
};

TEST(SqlDataTypeUtilities, PredicatesHoldExactlyForTheirCodes) {
    const SqlDataTypeUtilities utilities;
    for (const SqlDataTypeUtilitiesPredicateCase& c : kSqlDataTypeUtilitiesPredicates) {
        SCOPED_TRACE(c.name);
        for (int code = -200; code <= 200; ++code) {
            ASSERT_EQ((utilities.*c.predicate)(static_cast<int16_t>(code)), c.trueFor.count(code) == 1)
                << "code " << code;
        }
    }
}

// A data source that treats its own code 150 as a wide character type and 151 as a time type.
class WideningUtilities : public SqlDataTypeUtilities {
public:
    bool IsWideCharacterType(int16_t in_sqlType) const override {
        return in_sqlType == 150 || SqlDataTypeUtilities::IsWideCharacterType(in_sqlType);
    }
    bool IsTimeOrTimestampType(int16_t in_sqlType) const override {
        return in_sqlType == 151 || SqlDataTypeUtilities::IsTimeOrTimestampType(in_sqlType);
    }
};

TEST(SqlDataTypeUtilities, CompositePredicatesFollowAnOverriddenBasicOne) {
    const WideningUtilities utilities;
    EXPECT_TRUE(utilities.IsAnyCharacterType(150));
    EXPECT_TRUE(utilities.IsCharacterOrBinaryType(150));
    EXPECT_TRUE(utilities.IsDatetimeType(151));
    EXPECT_FALSE(utilities.IsNumericType(150));
}

TEST(SqlDataTypeUtilities, DefaultColumnSizes) {
    struct Case {
        int16_t code;
        bool isUnsigned;
        uint32_t size;
    };
    constexpr Case kCases[] = {
        {4, false, 10},   {9, false, 10},  {91, false, 10}, {5, false, 5},    {7, false, 7},
        {8, false, 15},   {-5, false, 19}, {-5, true, 20},  {-6, true, 3},    {-7, false, 1},
        {-11, false, 36}, {101, false, 2}, {105, false, 2}, {106, false, 9},  {107, false, 5},
        {108, false, 5},  {111, false, 5}, {109, false, 8}, {110, false, 18}, {112, false, 15},
        {113, false, 12}, {6, false, 0},   {1, false, 0},   {-9, false, 0},   {2, false, 0},
        {93, false, 0},   {92, false, 0},  {0, false, 0},   {4, true, 10},    {999, true, 0},
    };
    const SqlDataTypeUtilities utilities;
    for (const Case& c : kCases) {
        EXPECT_EQ(utilities.GetDefaultColumnSize(c.code, c.isUnsigned), c.size) << "code " << c.code;
    }
}

TEST(SqlDataTypeUtilities, TypeNames) {
    struct Case {
        int16_t code;
        const char* name;
    };
    constexpr Case kCases[] = {
        {1, "SQL_CHAR"},
        {12, "SQL_VARCHAR"},
        {-10, "SQL_WLONGVARCHAR"},
        {-11, "SQL_GUID"},
        {9, "SQL_DATE"},
        {93, "SQL_TYPE_TIMESTAMP"},
        {101, "SQL_INTERVAL_YEAR"},
        {113, "SQL_INTERVAL_MINUTE_TO_SECOND"},
        {0, "UNKNOWN"},
        {13, "UNKNOWN"},
        {-12, "UNKNOWN"},
        {114, "UNKNOWN"},
        {32767, "UNKNOWN"},
        {-32768, "UNKNOWN"},
    };
    const SqlDataTypeUtilities utilities;
    for (const Case& c : kCases) {
        EXPECT_EQ(utilities.GetTypeName(c.code), orvex_wstring(c.name)) << "code " << c.code;
    }
}

TEST(SqlDataTypeUtilities, TDWTypeFollowsTheSignedFlagForIntegersOnly) {
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(-6, true), TDW_SQL_STINYINT);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(-6, false), TDW_SQL_UTINYINT);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(5, false), TDW_SQL_USMALLINT);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(4, true), TDW_SQL_SINTEGER);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(-5, false), TDW_SQL_UBIGINT);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(3, false), TDW_SQL_DECIMAL);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(3, true), TDW_SQL_DECIMAL);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(0, true), TDW_SQL_NOTYPE);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(0, false), TDW_SQL_NOTYPE);
    EXPECT_EQ(SqlDataTypeUtilities::GetTDWType(-32768, false), TDW_SQL_NOTYPE);
}

TEST(SqlDataTypeUtilities, VerboseTypeAndDatetimeIntervalCode) {
    struct Case {
        int16_t code;
        int16_t verbose;
        int16_t intervalCode;
    };
    constexpr Case kCases[] = {
        {9, 9, 1},     {91, 9, 1},   {10, 9, 2},   {92, 9, 2},    {11, 9, 3},
        {93, 9, 3},    {101, 10, 1}, {107, 10, 7}, {113, 10, 13}, {100, 100, 0},
        {114, 114, 0}, {12, 12, 0},  {4, 4, 0},    {-5, -5, 0},   {0, 0, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SqlDataTypeUtilities::GetVerboseType(c.code), c.verbose) << "code " << c.code;
        EXPECT_EQ(SqlDataTypeUtilities::GetDatetimeIntervalCode(c.code), c.intervalCode) << "code " << c.code;
    }
}

}  // namespace
}  // namespace Orvex::Support
