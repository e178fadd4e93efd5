#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"
#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;

const IntervalKindInfo& KindOf(int16_t in_type) {
    Cell probe(in_type);
    return *IntervalKindInfo::Find(probe.metadata->GetTDWType());
}

IntervalFields FieldsOf(const IntervalKindInfo& in_kind, const std::vector<uint32_t>& in_words,
                        bool in_negative) {
    IntervalFields fields;
    size_t index = 0;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        fields.Units[unit] = in_words.at(index++);
    }
    if (in_kind.HasSeconds()) {
        fields.Fraction = in_words.at(index);
    }
    fields.IsNegative = in_negative;
    return fields;
}

struct Outcome {
    std::string result;
    std::string text;
};

Outcome FromSql(int16_t in_type, const std::vector<uint32_t>& in_words, bool in_negative, uint64_t in_lp,
                int16_t in_p, int16_t in_targetType = SQL_VARCHAR) {
    Cell source(in_type);
    source.metadata->SetLengthOrIntervalPrecision(in_lp);
    if (KindOf(in_type).HasSeconds()) {
        source.metadata->SetPrecision(in_p);
    }
    FieldsOf(KindOf(in_type), in_words, in_negative).StoreSqlValue(KindOf(in_type), source.data->GetBuffer());
    Cell target(in_targetType);
    IntervalToCharCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, *target);
    if (result != nullptr) {
        return {Describe(result), ""};
    }
    const orvex_wstring text(target.data->GetBuffer(), static_cast<int32_t>(target.data->GetLength()),
                             target.metadata->GetEncoding());
    return {"ok", text.GetAsEncodedString(ENC_UTF8)};
}

Outcome FromC(int16_t in_type, const std::vector<uint32_t>& in_words, SQLSMALLINT in_sign, uint64_t in_lp,
              int16_t in_p) {
    SQL_INTERVAL_STRUCT structure;
    std::memset(&structure, 0, sizeof(structure));
    FieldsOf(KindOf(in_type), in_words, false).StoreCStruct(KindOf(in_type), &structure);
    structure.interval_sign = in_sign;
    SqlCData source(in_type);
    source.GetMetadata().SetLength(in_lp);
    source.GetMetadata().SetPrecision(in_p);
    source.SetDataPointer(&structure);
    Cell target(SQL_CHAR);
    IntervalToCharCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
    if (result != nullptr) {
        return {Describe(result), ""};
    }
    return {"ok", std::string(static_cast<const char*>(target.data->GetBuffer()), target.data->GetLength())};
}

struct Case {
    int16_t type;
    std::vector<uint32_t> words;
    bool negative;
    uint64_t lp;
    int16_t p;
    const char* result;
    const char* text;
};

const std::vector<Case> kCases = {
    {SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, false, 2, 0, "ok", "3 04"},
    {SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, true, 2, 0, "ok", "-3 04"},
    {SQL_INTERVAL_DAY_TO_MINUTE, {12, 5, 7}, false, 2, 0, "ok", "12 05:07"},
    {SQL_INTERVAL_HOUR_TO_MINUTE, {25, 7}, false, 2, 0, "ok", "25:07"},
    {SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 500}, false, 2, 3, "ok", "1 02:03:04.500"},
    {SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 5}, false, 2, 3, "ok", "1 02:03:04.005"},
    {SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 0}, false, 2, 0, "ok", "1 02:03:04"},
    {SQL_INTERVAL_HOUR_TO_SECOND, {100, 0, 9, 0}, false, 3, 2, "ok", "100:00:09.00"},
    {SQL_INTERVAL_DAY, {100}, false, 2, 0, "ilp", ""},
    {SQL_INTERVAL_DAY, {100}, false, 3, 0, "ok", "100"},
    {SQL_INTERVAL_DAY, {0}, false, 0, 0, "ilp", ""},
    {SQL_INTERVAL_DAY_TO_HOUR, {1, 24}, false, 2, 0, "ifo2", ""},
    {SQL_INTERVAL_YEAR_TO_MONTH, {1, 12}, false, 2, 0, "ifo2", ""},
    {SQL_INTERVAL_YEAR_TO_MONTH, {2, 3}, false, 2, 0, "ok", "2-03"},
    {SQL_INTERVAL_MINUTE, {61}, false, 2, 0, "ok", "61"},
    {SQL_INTERVAL_MINUTE_TO_SECOND, {7, 60, 0}, false, 2, 6, "ifo2", ""},
    {SQL_INTERVAL_SECOND, {5, 1234}, false, 2, 3, "ifo2", ""},
    {SQL_INTERVAL_SECOND, {999999999, 999999999}, true, 9, 9, "ok", "-999999999.999999999"},
};

TEST(IntervalToCharCvt, WritesIntervalTextFromCellsAndStructures) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        const Outcome fromSql = FromSql(c.type, c.words, c.negative, c.lp, c.p);
        EXPECT_EQ(fromSql.result, c.result);
        EXPECT_EQ(fromSql.text, c.text);
        const Outcome fromC = FromC(c.type, c.words, c.negative ? SQL_TRUE : SQL_FALSE, c.lp, c.p);
        EXPECT_EQ(fromC.result, c.result);
        EXPECT_EQ(fromC.text, c.text);
    }
}

TEST(IntervalToCharCvt, LeadingZeroPaddingSwitch) {
    SetIntervalLeadingZeroPadding(true);
    EXPECT_EQ(FromSql(SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, false, 2, 0).text, "03 04");
    EXPECT_EQ(FromSql(SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, true, 2, 0).text, "-03 04");
    // A descriptor's leading precision past nine pads no further than a leading field can reach.
    EXPECT_EQ(FromC(SQL_INTERVAL_DAY, {3}, SQL_FALSE, 4000000000ull, 0).text, "000000003");
    SetIntervalLeadingZeroPadding(false);
}

TEST(IntervalToCharCvt, StructureDetails) {
    EXPECT_EQ(FromC(SQL_INTERVAL_DAY, {4}, 2, 2, 0).text, "4");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 123456}, SQL_FALSE, 2, 3).result, "ifo2");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 123}, SQL_FALSE, 2, 12).text, "5.000000123");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 0xFFFFFFFFu}, SQL_FALSE, 2, 9).result, "ifo2");
}

TEST(IntervalToCharCvt, WideTargetsGetTheSameText) {
    const Outcome outcome = FromSql(SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 5}, true, 2, 3, SQL_WVARCHAR);
    EXPECT_EQ(outcome.result, "ok");
    EXPECT_EQ(outcome.text, "-1 02:03:04.005");
}

TEST(IntervalToCharCvt, NullSourceGivesNullTarget) {
    Cell source(SQL_INTERVAL_DAY_TO_HOUR);
    source.data->SetNull(true);
    Cell target(SQL_VARCHAR);
    IntervalToCharCvt converter;
    EXPECT_EQ(converter.Convert(*source, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
}

}  // namespace
}  // namespace Orvex::Support
