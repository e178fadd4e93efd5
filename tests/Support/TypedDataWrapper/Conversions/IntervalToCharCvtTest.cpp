#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "EncodingScope.h"
#include "IntervalTestSupport.h"
#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;
using IntervalTest::FieldsOf;
using IntervalTest::KindOf;

struct IntervalToCharCvtOutcome {
    std::string result;
    std::string text;
};

IntervalToCharCvtOutcome FromSql(int16_t in_type, const std::vector<uint32_t>& in_words, bool in_negative,
                                 uint64_t in_lp, int16_t in_p, int16_t in_targetType = SQL_VARCHAR) {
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

IntervalToCharCvtOutcome FromC(int16_t in_type, const std::vector<uint32_t>& in_words, SQLSMALLINT in_sign,
                               uint64_t in_lp, int16_t in_p) {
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

struct IntervalToCharCvtCase {
    int16_t type;
    std::vector<uint32_t> words;
    bool negative;
    uint64_t lp;
    int16_t p;
    const char* result;
    const char* text;
};

const std::vector<IntervalToCharCvtCase> kIntervalToCharCvtCases = {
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
    for (const IntervalToCharCvtCase& c : kIntervalToCharCvtCases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        const IntervalToCharCvtOutcome fromSql = FromSql(c.type, c.words, c.negative, c.lp, c.p);
        EXPECT_EQ(fromSql.result, c.result);
        EXPECT_EQ(fromSql.text, c.text);
        const IntervalToCharCvtOutcome fromC =
            FromC(c.type, c.words, c.negative ? SQL_TRUE : SQL_FALSE, c.lp, c.p);
        EXPECT_EQ(fromC.result, c.result);
        EXPECT_EQ(fromC.text, c.text);
    }
}

TEST(IntervalToCharCvt, LeadingZeroPaddingSwitch) {
    SetIntervalLeadingZeroPadding(true);
    EXPECT_EQ(FromSql(SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, false, 2, 0).text, "03 04");
    EXPECT_EQ(FromSql(SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, true, 2, 0).text, "-03 04");
    EXPECT_EQ(FromC(SQL_INTERVAL_DAY, {3}, SQL_FALSE, 9, 0).text, "000000003");
    // A descriptor's leading precision past nine is refused (HY104), as every family refuses it.
    EXPECT_EQ(FromC(SQL_INTERVAL_DAY, {3}, SQL_FALSE, 4000000000ull, 0).result, "code13/2");
    SetIntervalLeadingZeroPadding(false);
}

TEST(IntervalToCharCvt, StructureDetails) {
    EXPECT_EQ(FromC(SQL_INTERVAL_DAY, {4}, 2, 2, 0).text, "4");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 123456}, SQL_FALSE, 2, 3).result, "ifo2");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 123}, SQL_FALSE, 2, 9).text, "5.000000123");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 123}, SQL_FALSE, 2, 12).result, "code13/2");
    EXPECT_EQ(FromC(SQL_INTERVAL_SECOND, {5, 0xFFFFFFFFu}, SQL_FALSE, 2, 9).result, "ifo2");
}

TEST(IntervalToCharCvt, WideTargetsGetTheSameText) {
    const IntervalToCharCvtOutcome outcome =
        FromSql(SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 5}, true, 2, 3, SQL_WVARCHAR);
    EXPECT_EQ(outcome.result, "ok");
    EXPECT_EQ(outcome.text, "-1 02:03:04.005");
}

struct BufferOutcome {
    std::string result;
    std::string text;  // up to the terminator, narrowed
    int64_t convertedLength;
    int64_t writtenLength;
};

// Into an application buffer of in_room bytes, prefilled with '#'.
BufferOutcome ToBuffer(int16_t in_type, const std::vector<uint32_t>& in_words, bool in_negative, int16_t in_p,
                       int16_t in_cType, int64_t in_room) {
    Cell source(in_type);
    source.metadata->SetLengthOrIntervalPrecision(2);
    if (KindOf(in_type).HasSeconds()) {
        source.metadata->SetPrecision(in_p);
    }
    FieldsOf(KindOf(in_type), in_words, in_negative).StoreSqlValue(KindOf(in_type), source.data->GetBuffer());
    std::vector<char> buffer(64, '#');
    SqlCData target(in_cType);
    target.GetMetadata().SetOctetLength(static_cast<uint64_t>(in_room));
    target.SetDataPointer(buffer.data());
    IntervalToCharCvt converter;
    BufferOutcome outcome;
    outcome.result = Describe(static_cast<ISqlToCConverter&>(converter).Convert(*source, target));
    const size_t step = in_cType == SQL_C_WCHAR ? 2 : 1;
    for (size_t index = 0; index < buffer.size() && buffer[index] != '\0' && buffer[index] != '#';
         index += step) {
        outcome.text.push_back(buffer[index]);
    }
    outcome.convertedLength = target.GetConvertedLength();
    outcome.writtenLength = target.GetLength();
    // Nothing past the room is ever touched.
    for (size_t index = static_cast<size_t>(in_room); index < buffer.size(); ++index) {
        EXPECT_EQ(buffer[index], '#') << "byte " << index;
    }
    return outcome;
}

TEST(IntervalToCharCvt, IntoApplicationBuffersOnlyFractionDigitsMayBeCut) {
    EncodingScope scope(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE);
    struct IntervalToCharCvtCase {
        const char* name;
        int16_t type;
        std::vector<uint32_t> words;
        bool negative;
        int16_t p;
        int16_t cType;
        int64_t room;
        const char* result;
        const char* text;
        int64_t convertedLength;
    };
    const std::vector<IntervalToCharCvtCase> cases = {
        {"Fits",
         SQL_INTERVAL_DAY_TO_SECOND,
         {3, 4, 5, 6, 5},
         false,
         2,
         SQL_C_CHAR,
         14,
         "ok",
         "3 04:05:06.05",
         13},
        {"FractionCut",
         SQL_INTERVAL_DAY_TO_SECOND,
         {3, 4, 5, 6, 5},
         false,
         2,
         SQL_C_CHAR,
         13,
         "trunc1",
         "3 04:05:06.0",
         13},
        {"PointGoesWithTheLastDigit",
         SQL_INTERVAL_DAY_TO_SECOND,
         {3, 4, 5, 6, 5},
         true,
         2,
         SQL_C_CHAR,
         12,
         "trunc0",
         "-3 04:05:06",
         14},
        // Seconds are part of the value: cutting them would write another one.
        {"WholeFieldsNeverCut",
         SQL_INTERVAL_DAY_TO_SECOND,
         {3, 4, 5, 6, 5},
         false,
         2,
         SQL_C_CHAR,
         10,
         "range2",
         "",
         13},
        {"TerminatorNeedsRoom", SQL_INTERVAL_DAY_TO_HOUR, {3, 4}, false, 0, SQL_C_CHAR, 4, "range2", "", 4},
        // Unchecked against its type: a month of 12 is written as it stands.
        {"UnvalidatedMonth", SQL_INTERVAL_YEAR_TO_MONTH, {1, 12}, false, 0, SQL_C_CHAR, 10, "ok", "1-12", 4},
        {"LeadingBeyondPrecision", SQL_INTERVAL_DAY, {12345}, false, 0, SQL_C_CHAR, 10, "ok", "12345", 5},
        {"WideFits", SQL_INTERVAL_HOUR_TO_MINUTE, {7, 5}, false, 0, SQL_C_WCHAR, 10, "ok", "7:05", 8},
        {"WideShort", SQL_INTERVAL_HOUR_TO_MINUTE, {7, 5}, false, 0, SQL_C_WCHAR, 9, "range2", "", 8},
        {"WideFractionCut", SQL_INTERVAL_SECOND, {7, 125}, false, 3, SQL_C_WCHAR, 11, "trunc1", "7.12", 10},
        {"FieldBeyondTwoDigits", SQL_INTERVAL_DAY_TO_HOUR, {3, 100}, false, 0, SQL_C_CHAR, 10, "ifo2", "", 0},
    };
    for (const IntervalToCharCvtCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BufferOutcome outcome = ToBuffer(c.type, c.words, c.negative, c.p, c.cType, c.room);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.convertedLength, c.convertedLength);
    }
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
