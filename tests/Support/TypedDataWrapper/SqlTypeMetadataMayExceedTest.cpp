// Whether a range bound's type may hold values a column's type cannot: the rules by column type, for
// interval, decimal and other bounds.
#include <sqlext.h>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::Support {
namespace {

struct MayExceedType {
    int16_t sqlType;
    bool isUnsigned;
    // Digits and scale of a decimal, or the leading precision of an interval; ignored otherwise.
    int16_t digits;
    int16_t scale;
};

struct MayExceedCase {
    const char* name;
    MayExceedType bound;
    MayExceedType column;
    bool mayExceed;
};

SqlTypeMetadata MakeMayExceedType(const MayExceedType& type) {
    SqlTypeMetadata made =
        SqlTypeMetadataFactory::GetInstance().MakeNewSqlTypeMetadata(type.sqlType, type.isUnsigned, 0);
    if (type.sqlType == SQL_NUMERIC || type.sqlType == SQL_DECIMAL) {
        made.SetPrecision(type.digits);
        made.SetScale(type.scale);
    } else if (type.sqlType >= SQL_INTERVAL_YEAR && type.sqlType <= SQL_INTERVAL_MINUTE_TO_SECOND) {
        made.SetLengthOrIntervalPrecision(static_cast<uint64_t>(type.digits));
    }
    return made;
}

constexpr MayExceedType kMayExceedInteger{SQL_INTEGER, false, 0, 0};
constexpr MayExceedType kMayExceedUnsignedInteger{SQL_INTEGER, true, 0, 0};
constexpr MayExceedType kMayExceedSmallInt{SQL_SMALLINT, false, 0, 0};
constexpr MayExceedType kMayExceedTinyInt{SQL_TINYINT, false, 0, 0};
constexpr MayExceedType kMayExceedBigInt{SQL_BIGINT, false, 0, 0};
constexpr MayExceedType kMayExceedDouble{SQL_DOUBLE, false, 0, 0};
constexpr MayExceedType kMayExceedVarChar{SQL_VARCHAR, true, 0, 0};

constexpr MayExceedCase kMayExceedCases[] = {
    {"decimal into a narrower decimal", {SQL_DECIMAL, false, 10, 2}, {SQL_DECIMAL, false, 6, 2}, true},
    {"decimal into a wider decimal", {SQL_DECIMAL, false, 6, 2}, {SQL_NUMERIC, false, 10, 2}, false},
    {"decimal into a decimal of negative scale",
     {SQL_DECIMAL, false, 10, 2},
     {SQL_DECIMAL, false, 6, -2},
     false},
    {"same type and sign", kMayExceedInteger, kMayExceedInteger, false},
    {"double into integer", kMayExceedDouble, kMayExceedInteger, true},
    {"smallint into integer", kMayExceedSmallInt, kMayExceedInteger, false},
    {"bigint into integer", kMayExceedBigInt, kMayExceedInteger, true},
    {"signed into unsigned integer", kMayExceedInteger, kMayExceedUnsignedInteger, true},
    {"unsigned into signed integer", kMayExceedUnsignedInteger, kMayExceedInteger, true},
    {"9-digit decimal into integer", {SQL_DECIMAL, false, 11, 2}, kMayExceedInteger, false},
    {"10-digit decimal into integer", {SQL_DECIMAL, false, 12, 2}, kMayExceedInteger, true},
    {"4-digit decimal into smallint", {SQL_DECIMAL, false, 4, 0}, kMayExceedSmallInt, false},
    {"5-digit decimal into smallint", {SQL_DECIMAL, false, 5, 0}, kMayExceedSmallInt, true},
    {"tinyint into smallint", kMayExceedTinyInt, kMayExceedSmallInt, false},
    {"integer into smallint", kMayExceedInteger, kMayExceedSmallInt, true},
    {"3-digit decimal into tinyint", {SQL_DECIMAL, false, 3, 0}, kMayExceedTinyInt, true},
    {"bit into tinyint", {SQL_BIT, true, 0, 0}, kMayExceedTinyInt, false},
    {"integer into bigint", kMayExceedInteger, kMayExceedBigInt, false},
    {"19-digit decimal into bigint", {SQL_DECIMAL, false, 19, 0}, kMayExceedBigInt, true},
    {"bigint into double", kMayExceedBigInt, kMayExceedDouble, false},
    {"decimal into double", {SQL_DECIMAL, false, 5, 0}, kMayExceedDouble, true},
    {"integer into an 11-digit decimal", kMayExceedInteger, {SQL_DECIMAL, false, 11, 0}, false},
    {"integer into a 10-digit decimal", kMayExceedInteger, {SQL_DECIMAL, false, 12, 2}, true},
    {"interval into a decimal", {SQL_INTERVAL_DAY, false, 4, 0}, {SQL_DECIMAL, false, 5, 0}, false},
    {"long interval into a decimal", {SQL_INTERVAL_DAY, false, 6, 0}, {SQL_DECIMAL, false, 5, 0}, true},
    {"integer into bit", kMayExceedInteger, {SQL_BIT, true, 0, 0}, true},
    {"integer into varchar", kMayExceedInteger, kMayExceedVarChar, false},
};

TEST(SqlTypeMetadata, MayExceedFollowsTheColumnTypesRules) {
    for (const MayExceedCase& c : kMayExceedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SqlTypeMetadata::MayExceed(MakeMayExceedType(c.bound), MakeMayExceedType(c.column)),
                  c.mayExceed);
    }
}

}  // namespace
}  // namespace Orvex::Support
