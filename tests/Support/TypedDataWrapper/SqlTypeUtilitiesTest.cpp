#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

#include <set>

#include <gtest/gtest.h>

namespace Orvex::Support {
namespace {

using SqlTypeUtilitiesPredicate = bool (SqlTypeUtilities::*)(int16_t) const;

struct SqlTypeUtilitiesPredicateCase {
    const char* name;
    SqlTypeUtilitiesPredicate predicate;
    std::set<int> trueFor;
};

const SqlTypeUtilitiesPredicateCase kSqlTypeUtilitiesPredicates[] = {
    {"IsCharacterOrBinaryCType", &SqlTypeUtilities::IsCharacterOrBinaryCType, {1, -8, -2}},
    {"IsApproximateNumericCType", &SqlTypeUtilities::IsApproximateNumericCType, {7, 8}},
    {"IsExactNumericCType", &SqlTypeUtilities::IsExactNumericCType, {2}},
    {"IsTimeOrTimestampCType", &SqlTypeUtilities::IsTimeOrTimestampCType, {10, 11, 92, 93}},
    {"IsDatetimeCType", &SqlTypeUtilities::IsDatetimeCType, {9, 91, 10, 11, 92, 93}},
    {"IsIntegerCType", &SqlTypeUtilities::IsIntegerCType, {4, 5, -6, -15, -16, -17, -18, -25, -26, -27, -28}},
    {"IsIntervalCType",
     &SqlTypeUtilities::IsIntervalCType,
     {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}},
    // The type-class flag is false for these and true for every other code.
    {"not GetTypeClassFlag",
     nullptr,
     {1, 4, 5, 9, 91, 99, -2, -6, -8, -15, -16, -17, -18, -25, -26, -27, -28}},
};

TEST(SqlTypeUtilities, PredicatesHoldExactlyForTheirCodes) {
    const SqlTypeUtilities utilities;
    for (const SqlTypeUtilitiesPredicateCase& c : kSqlTypeUtilitiesPredicates) {
        SCOPED_TRACE(c.name);
        for (int code = -200; code <= 200; ++code) {
            const auto cType = static_cast<int16_t>(code);
            const bool actual =
                c.predicate ? (utilities.*c.predicate)(cType) : !utilities.GetTypeClassFlag(cType);
            ASSERT_EQ(actual, c.trueFor.count(code) == 1) << "code " << code;
        }
    }
}

TEST(SqlTypeUtilities, DatetimeFollowsAnOverriddenTimePredicate) {
    class Widening : public SqlTypeUtilities {
    public:
        bool IsTimeOrTimestampCType(int16_t in_cType) const override {
            return in_cType == 150 || SqlTypeUtilities::IsTimeOrTimestampCType(in_cType);
        }
    };
    EXPECT_TRUE(Widening().IsDatetimeCType(150));
}

TEST(SqlTypeUtilities, CTypeNamesAndDecimalTextForCodesWithoutOne) {
    struct Case {
        int16_t code;
        const char* name;
    };
    constexpr Case kCases[] = {
        {-28, "SQL_C_UTINYINT"},
        {-16, "SQL_C_SLONG"},
        {-6, "SQL_C_TINYINT"},
        {4, "SQL_C_LONG"},
        {9, "SQL_C_DATE"},
        {93, "SQL_C_TYPE_TIMESTAMP"},
        {101, "SQL_C_INTERVAL_YEAR"},
        {106, "SQL_C_INTERVAL_SECOND"},
        {107, "SQL_C_INTERVAL_YEAR_TO_MONTH"},
        {113, "SQL_C_INTERVAL_MINUTE_TO_SECOND"},
        {-11, "-11"},
        {99, "99"},
        {0, "0"},
        {-32768, "-32768"},
        {32767, "32767"},
    };
    const SqlTypeUtilities utilities;
    for (const Case& c : kCases) {
        EXPECT_EQ(utilities.GetCTypeName(c.code), orvex_wstring(c.name)) << "code " << c.code;
    }
}

}  // namespace
}  // namespace Orvex::Support
