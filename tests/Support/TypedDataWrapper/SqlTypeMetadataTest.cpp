#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "TypeMetadataFixture.h"

namespace Orvex::Support {
namespace {

AutoPtr<SqlTypeMetadata> Make(int16_t in_code, bool in_isUnsigned = false) {
    return SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_code, in_isUnsigned, 0);
}

TEST_F(TypeMetadataFixture, PrecisionIsCheckedByTypeAndAFailureChangesNothing) {
    AutoPtr<SqlTypeMetadata> decimal = Make(3);
    decimal->SetPrecision(12);
    EXPECT_EQ(decimal->GetPrecision(), 12);
    EXPECT_EQ(decimal->GetOctetLength(), 14u);
    ExpectThrows<BadPrecisionException>([&] { decimal->SetPrecision(-1); }, "PrecLessThanZero", {});
    EXPECT_EQ(decimal->GetPrecision(), 12);
    EXPECT_EQ(decimal->GetOctetLength(), 14u);
    decimal->SetPrecision(100);  // exact numerics have no upper bound here
    EXPECT_EQ(decimal->GetOctetLength(), 102u);

    for (int16_t code : {int16_t{93}, int16_t{11}, int16_t{92}, int16_t{10}}) {
        SCOPED_TRACE(code);
        AutoPtr<SqlTypeMetadata> time = Make(code);
        const int16_t before = time->GetPrecision();
        ExpectThrows<BadPrecisionException>([&] { time->SetPrecision(10); }, "MaxPrecisionExceeded",
                                            {"10", "9"});
        ExpectThrows<BadPrecisionException>([&] { time->SetPrecision(-1); }, "PrecLessThanZero", {});
        EXPECT_EQ(time->GetPrecision(), before);
        time->SetPrecision(9);
        EXPECT_EQ(time->GetPrecision(), 9);
    }

    AutoPtr<SqlTypeMetadata> interval = Make(110);
    ExpectThrows<BadPrecisionException>([&] { interval->SetPrecision(10); }, "MaxPrecisionExceeded",
                                        {"10", "9"});
    ExpectThrows<BadPrecisionException>([&] { interval->SetPrecision(-3); }, "PrecLessThanZero", {});
    EXPECT_EQ(interval->GetPrecision(), 6);

    // DATE is not a seconds type: any value goes, as for the other unchecked types.
    AutoPtr<SqlTypeMetadata> date = Make(91);
    date->SetPrecision(-5);
    EXPECT_EQ(date->GetPrecision(), -5);
}

TEST_F(TypeMetadataFixture, IntervalLeadingPrecisionIsCheckedOtherLengthsAreNot) {
    AutoPtr<SqlTypeMetadata> interval = Make(103);
    ExpectThrows<BadPrecisionException>([&] { interval->SetLengthOrIntervalPrecision(10); },
                                        "MaxPrecisionExceeded", {"10", "9"});
    ExpectThrows<BadPrecisionException>([&] { interval->SetLengthOrIntervalPrecision(UINT64_MAX); },
                                        "MaxPrecisionExceeded", {"18446744073709551615", "9"});
    EXPECT_EQ(interval->GetLength(), 2u);
    interval->SetLengthOrIntervalPrecision(9);
    EXPECT_EQ(interval->GetLength(), 9u);

    AutoPtr<SqlTypeMetadata> varchar = Make(12);
    varchar->SetLengthOrIntervalPrecision(100000);
    EXPECT_EQ(varchar->GetLength(), 100000u);
}

struct SqlTypeMetadataSizeCase {
    const char* name;
    int16_t code;
    uint64_t length;    // 0: keep the default
    int16_t precision;  // -1: keep the default
    uint32_t argument;
    uint64_t columnSize;
    uint64_t displaySize;
};

constexpr SqlTypeMetadataSizeCase kSizeCases[] = {
    {"TIMESTAMP(0)", 93, 0, 0, 99, 19, 19},
    {"TIMESTAMP(3)", 93, 0, 3, 99, 23, 23},
    {"TIMESTAMP default", 11, 0, -1, 99, 26, 26},
    {"TIME(0)", 92, 0, 0, 99, 8, 8},
    {"TIME(9)", 10, 0, 9, 99, 18, 18},
    {"DATE", 91, 0, -1, 99, 10, 10},
    {"DAY TO SECOND(2,6)", 110, 2, 6, 99, 18, 19},
    {"DAY TO SECOND(9,0)", 110, 9, 0, 99, 19, 20},
    {"YEAR(4)", 101, 4, -1, 99, 4, 5},
    {"SECOND(2,6)", 106, 2, 6, 99, 9, 10},
    {"YEAR TO MONTH(2)", 107, 2, -1, 99, 5, 6},
    {"DAY TO MINUTE(3)", 109, 3, -1, 99, 9, 10},
    {"HOUR TO SECOND(2,3)", 112, 2, 3, 99, 12, 13},
    {"MINUTE TO SECOND(2,6)", 113, 2, 6, 99, 12, 13},
    {"VARBINARY", -3, 0, -1, 10, 10, 20},
    {"VARCHAR", 12, 0, -1, 10, 10, 10},
    {"WLONGVARCHAR", -10, 0, -1, 4000000000u, 4000000000u, 4000000000u},
    {"LONGVARBINARY", -4, 0, -1, 4000000000u, 4000000000u, 8000000000u},
    {"DECIMAL(10,2)", 3, 0, 10, 99, 10, 12},
    {"INTEGER", 4, 0, -1, 99, 10, 11},
    {"BIGINT", -5, 0, -1, 1, 19, 20},
    {"DOUBLE", 8, 0, -1, 1, 15, 24},
    {"GUID", -11, 0, -1, 1, 36, 36},
};

TEST_F(TypeMetadataFixture, ColumnAndDisplaySizes) {
    for (const SqlTypeMetadataSizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        AutoPtr<SqlTypeMetadata> m = Make(c.code);
        if (c.length != 0) {
            m->SetLengthOrIntervalPrecision(c.length);
        }
        if (c.precision >= 0) {
            m->SetPrecision(c.precision);
        }
        EXPECT_EQ(m->GetColumnSize(c.argument), c.columnSize);
        EXPECT_EQ(m->GetDisplaySize(c.argument), c.displaySize);
    }
}

TEST_F(TypeMetadataFixture, ValidateChecksExactNumericsOnlyPrecisionFirst) {
    SqlTypeMetadata decimal(*Make(3));
    decimal.SetScale(-1);
    ExpectThrows<BadScaleException>([&] { decimal.Validate(); }, "ScaleLessThanZero", {});

    // Precision is checked before scale; the flags are set by hand to reach a negative precision.
    AutoPtr<SqlTypeMetadata> date = Make(91);
    date->SetPrecision(-1);
    date->SetScale(-1);
    date->SetExactNumeric(true);
    ExpectThrows<BadPrecisionException>([&] { date->Validate(); }, "PrecLessThanZero", {});
    EXPECT_THROW(decimal.Validate(), BadTypeMetadataException);

    AutoPtr<SqlTypeMetadata> varchar = Make(12);
    varchar->SetScale(-1);
    varchar->SetPrecision(-1);
    EXPECT_NO_THROW(varchar->Validate());
}

TEST_F(TypeMetadataFixture, CopiesAreDeepAndComplete) {
    AutoPtr<SqlTypeMetadata> source = Make(93);
    source->SetFixedPrecScale(true);
    source->SetCustomAttribute(42);
    source->SetTypeVariant(1);
    source->SetTypeName(orvex_wstring("timestamp"));
    source->SetLiteralPrefix(orvex_wstring());  // NULL, not empty
    SqlTypeMetadata target(*Make(4));
    target = *source;
    source->SetTypeName(orvex_wstring("changed"));

    EXPECT_EQ(target.GetTDWType(), TDW_SQL_TYPE_TIMESTAMP);
    EXPECT_TRUE(target.HasSecondsPrecision());
    EXPECT_TRUE(target.IsDatetime());
    EXPECT_FALSE(target.IsInteger());
    EXPECT_TRUE(target.IsFixedPrecScale());
    EXPECT_TRUE(target.IsPrecisionBearing());
    EXPECT_EQ(target.GetCustomAttribute(), 42);
    EXPECT_EQ(target.GetTypeVariant(), 1);
    EXPECT_EQ(target.GetTypeName(), orvex_wstring("timestamp"));
    EXPECT_TRUE(target.GetLiteralPrefix().IsNull());
    EXPECT_EQ(target.GetLiteralSuffix(), orvex_wstring("'"));
    EXPECT_EQ(target.GetLocalTypeName(), orvex_wstring("TYPE_TIMESTAMP"));
    EXPECT_EQ(target.GetOctetLength(), 16u);
    EXPECT_EQ(target.GetEncoding(), kDatabaseCharEncoding);
}

// Descriptions share their names (the factory's for every description of a type, one empty set for new
// ones): a name set on one must reach no other, and its other names must stay.
TEST_F(TypeMetadataFixture, SettingANameReachesOnlyThatDescription) {
    struct SqlTypeMetadataNameCase {
        const char* name;
        void (SqlTypeMetadata::*set)(const orvex_wstring&);
        const orvex_wstring& (SqlTypeMetadata::*get)() const;
    };
    static const SqlTypeMetadataNameCase kNameCases[] = {
        {"CreateParams", &SqlTypeMetadata::SetCreateParams, &SqlTypeMetadata::GetCreateParams},
        {"LiteralPrefix", &SqlTypeMetadata::SetLiteralPrefix, &SqlTypeMetadata::GetLiteralPrefix},
        {"LiteralSuffix", &SqlTypeMetadata::SetLiteralSuffix, &SqlTypeMetadata::GetLiteralSuffix},
        {"LocalTypeName", &SqlTypeMetadata::SetLocalTypeName, &SqlTypeMetadata::GetLocalTypeName},
        {"TypeName", &SqlTypeMetadata::SetTypeName, &SqlTypeMetadata::GetTypeName},
    };
    const orvex_wstring changed(u"changed");
    for (const SqlTypeMetadataNameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        AutoPtr<SqlTypeMetadata> original = Make(12);
        SqlTypeMetadata copy(*original);
        SqlTypeMetadata fresh;
        (copy.*c.set)(changed);
        (fresh.*c.set)(changed);
        EXPECT_EQ((copy.*c.get)(), changed);
        EXPECT_EQ((fresh.*c.get)(), changed);
        AutoPtr<SqlTypeMetadata> another = Make(12);
        for (const SqlTypeMetadata* untouched : {original.get(), another.get()}) {
            EXPECT_EQ(untouched->GetTypeName(), orvex_wstring(u"SQL_VARCHAR"));
            EXPECT_EQ(untouched->GetLocalTypeName(), orvex_wstring(u"VARCHAR"));
            EXPECT_EQ(untouched->GetCreateParams(), orvex_wstring(u"length"));
            EXPECT_EQ(untouched->GetLiteralPrefix(), orvex_wstring(u"'"));
            EXPECT_EQ(untouched->GetLiteralSuffix(), orvex_wstring(u"'"));
        }
        EXPECT_TRUE((SqlTypeMetadata().*c.get)().IsNull());
        // The other names of the copy are still the type's.
        int kept = 0;
        for (const SqlTypeMetadataNameCase& other : kNameCases) {
            kept += (copy.*other.get)() == (original.get()->*other.get)() ? 1 : 0;
        }
        EXPECT_EQ(kept, 4);
    }
}

TEST(SqlTypeMetadata, NewDescriptionHasNullStringsAndNoEncoding) {
    const SqlTypeMetadata m;
    EXPECT_TRUE(m.GetTypeName().IsNull());
    EXPECT_TRUE(m.GetCreateParams().IsNull());
    EXPECT_EQ(m.GetEncoding(), -1);
    EXPECT_EQ(m.GetOctetLength(), 0u);
    EXPECT_FALSE(m.IsPrecisionBearing());
}

}  // namespace
}  // namespace Orvex::Support
