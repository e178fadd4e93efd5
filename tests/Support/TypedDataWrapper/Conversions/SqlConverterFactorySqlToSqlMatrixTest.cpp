// The engine's conversion table as a whole: which pairs of SQL types have a converter, and that each
// cell's converter does its group's conversion, checked by running every cell.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "../ErrorExpectations.h"
#include "ConversionTestSupport.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/orvex_wstring.h"
#include "ValueOfOne.h"

namespace Orvex::Support {
namespace {

constexpr int kFirstSqlType = TDW_SQL_CHAR;
constexpr int kLastSqlType = TDW_SQL_GUID;

enum class Group {
    None,
    Text,
    Bit,
    Binary,
    Exact,
    Integer,
    Approx,
    Date,
    Time,
    Timestamp,
    DayTime,
    YearMonth,
    Guid
};

Group GroupOf(int in_type) {
    if (in_type >= TDW_SQL_CHAR && in_type <= TDW_SQL_WLONGVARCHAR) {
        return Group::Text;
    }
    if (in_type >= TDW_SQL_BINARY && in_type <= TDW_SQL_LONGVARBINARY) {
        return Group::Binary;
    }
    if (in_type >= TDW_SQL_STINYINT && in_type <= TDW_SQL_UBIGINT) {
        return Group::Integer;
    }
    if (in_type >= TDW_SQL_REAL && in_type <= TDW_SQL_DOUBLE) {
        return Group::Approx;
    }
    switch (in_type) {
    case TDW_SQL_BIT:
        return Group::Bit;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return Group::Exact;
    case TDW_SQL_TYPE_DATE:
        return Group::Date;
    case TDW_SQL_TYPE_TIME:
        return Group::Time;
    case TDW_SQL_TYPE_TIMESTAMP:
        return Group::Timestamp;
    case TDW_SQL_INTERVAL_YEAR:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return Group::YearMonth;
    case TDW_SQL_GUID:
        return Group::Guid;
    default:
        return in_type >= TDW_SQL_INTERVAL_DAY && in_type <= TDW_SQL_INTERVAL_SECOND ? Group::DayTime
                                                                                     : Group::None;
    }
}

bool IsNumber(Group in_group) {
    return in_group == Group::Bit || in_group == Group::Exact || in_group == Group::Integer ||
           in_group == Group::Approx;
}

bool IsInterval(Group in_group) {
    return in_group == Group::DayTime || in_group == Group::YearMonth;
}

bool IsMultiFieldInterval(int in_type) {
    switch (in_type) {
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return true;
    default:
        return false;
    }
}

// The supported pairs, written from the rows of the table's definition rather than cell by cell.
bool IsSupported(int in_source, int in_target) {
    const Group s = GroupOf(in_source);
    const Group t = GroupOf(in_target);
    if (s == Group::None || t == Group::None) {
        return false;
    }
    const bool toTextOrBinary = t == Group::Text || t == Group::Binary;
    switch (s) {
    case Group::Text:
        return true;
    case Group::Bit:
    case Group::Exact:
    case Group::Integer:
    case Group::Approx:
        return t != Group::Date && t != Group::Time && t != Group::Timestamp && t != Group::Guid;
    case Group::Binary:
        return toTextOrBinary;
    case Group::Date:
        return toTextOrBinary || t == Group::Date || t == Group::Timestamp;
    case Group::Time:
        return toTextOrBinary || t == Group::Time || t == Group::Timestamp;
    case Group::Timestamp:
        return toTextOrBinary || t == Group::Date || t == Group::Time || t == Group::Timestamp;
    case Group::DayTime:
    case Group::YearMonth:
        return toTextOrBinary || t == Group::Exact || t == Group::Integer || t == s;
    case Group::Guid:
        return t == Group::Text || t == Group::Guid;
    default:
        return false;
    }
}

// The ODBC code of a SQL type; the type table gives none for the intervals.
int16_t SqlTypeCode(int in_type) {
    switch (in_type) {
    case TDW_SQL_INTERVAL_YEAR:
        return SQL_INTERVAL_YEAR;
    case TDW_SQL_INTERVAL_MONTH:
        return SQL_INTERVAL_MONTH;
    case TDW_SQL_INTERVAL_DAY:
        return SQL_INTERVAL_DAY;
    case TDW_SQL_INTERVAL_HOUR:
        return SQL_INTERVAL_HOUR;
    case TDW_SQL_INTERVAL_MINUTE:
        return SQL_INTERVAL_MINUTE;
    case TDW_SQL_INTERVAL_SECOND:
        return SQL_INTERVAL_SECOND;
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return SQL_INTERVAL_YEAR_TO_MONTH;
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return SQL_INTERVAL_DAY_TO_HOUR;
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return SQL_INTERVAL_DAY_TO_MINUTE;
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return SQL_INTERVAL_DAY_TO_SECOND;
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return SQL_INTERVAL_HOUR_TO_MINUTE;
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return SQL_INTERVAL_HOUR_TO_SECOND;
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return SQL_INTERVAL_MINUTE_TO_SECOND;
    default:
        return static_cast<int16_t>(TypeConversionInfo::GetTypeCode(static_cast<TDWType>(in_type)));
    }
}

class MatrixProbe : public SqlConverterFactory {
public:
    using SqlConverterFactory::GetSqlToSqlCreator;
};

struct SqlConverterFactorySqlToSqlMatrixCell {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;
};

// A value of the type with room for every test value: text and binary of 64 characters or bytes,
// intervals of up to nine leading digits and whole seconds; exact numbers of the precision and scale
// given.
SqlConverterFactorySqlToSqlMatrixCell MakeCellOf(int in_type, int16_t in_precision = 38,
                                                 int16_t in_scale = 0) {
    const bool isUnsigned = in_type == TDW_SQL_UTINYINT || in_type == TDW_SQL_USMALLINT ||
                            in_type == TDW_SQL_UINTEGER || in_type == TDW_SQL_UBIGINT;
    SqlConverterFactorySqlToSqlMatrixCell cell;
    cell.metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SqlTypeCode(in_type), isUnsigned, 0);
    if (GroupOf(in_type) == Group::Text || GroupOf(in_type) == Group::Binary) {
        cell.metadata->SetLengthOrIntervalPrecision(64);
    } else if (IsInterval(GroupOf(in_type))) {
        cell.metadata->SetLengthOrIntervalPrecision(9);
        cell.metadata->SetPrecision(0);
    } else if (GroupOf(in_type) == Group::Exact) {
        cell.metadata->SetPrecision(in_precision);
        cell.metadata->SetScale(in_scale);
    }
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    EXPECT_EQ(cell.metadata->GetTDWType(), in_type);
    return cell;
}

// Values enter and leave through VARCHAR, so that one text per type describes them.
void SetFromText(SqlConverterFactorySqlToSqlMatrixCell& io_cell, const std::string& in_text) {
    SqlConverterFactorySqlToSqlMatrixCell text = MakeCellOf(TDW_SQL_VARCHAR);
    text.data->SetLength(static_cast<uint32_t>(in_text.size()));
    std::memcpy(text.data->GetBuffer(), in_text.data(), in_text.size());
    text.data->SetFullLength(in_text.size());
    const AutoPtr<ConversionResult> result = Convert(*text.data, *io_cell.data);
    ASSERT_EQ(result, nullptr) << "reading '" << in_text << "': " << ResultKey(result);
}

// Text values are read as they stand (wide ones hold ASCII in UTF-16LE here); the others are written
// into VARCHAR first.
std::string AsText(SqlConverterFactorySqlToSqlMatrixCell& in_cell) {
    const Group group = GroupOf(in_cell.metadata->GetTDWType());
    if (group != Group::Text) {
        SqlConverterFactorySqlToSqlMatrixCell text = MakeCellOf(TDW_SQL_VARCHAR);
        const AutoPtr<ConversionResult> result = Convert(*in_cell.data, *text.data);
        EXPECT_EQ(result, nullptr) << "writing: " << ResultKey(result);
        return AsText(text);
    }
    const char* bytes = static_cast<const char*>(in_cell.data->GetBuffer());
    // The value length alone says where the text ends: no terminator is counted in it.
    const size_t length = in_cell.data->GetLength();
    EXPECT_EQ(in_cell.data->GetFullLength(), length);
    if (!in_cell.metadata->IsWideCharacter()) {
        return std::string(bytes, length);
    }
    std::string narrow;
    for (size_t i = 0; i + 1 < length; i += 2) {
        narrow.push_back(bytes[i + 1] == 0 ? bytes[i] : '?');
    }
    return narrow;
}

class SqlToSqlMatrix : public testing::Test {
protected:
    void SetUp() override {
        m_driverManager = orvex_wstring::GetDriverManagerEncoding();
        m_database = orvex_wstring::GetDatabaseWCharEncoding();
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
        orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
        LocalClock::FixLocalDate(2021, 6, 30);
    }
    void TearDown() override {
        LocalClock::ReleaseLocalDate();
        orvex_wstring::SetDriverManagerEncoding(m_driverManager);
        orvex_wstring::SetDatabaseWCharEncoding(m_database);
    }

private:
    EncodingType m_driverManager = ENC_UTF8;
    EncodingType m_database = ENC_UTF16_LE;
};

TEST_F(SqlToSqlMatrix, HoldsACreatorExactlyForTheSupportedPairs) {
    MatrixProbe table;
    int filled = 0;
    for (int s = 0; s < SqlConverterFactory::TYPE_COUNT; ++s) {
        for (int t = 0; t < SqlConverterFactory::TYPE_COUNT; ++t) {
            EXPECT_EQ(table.GetSqlToSqlCreator(s, t) != nullptr, IsSupported(s, t)) << s << " -> " << t;
            filled += table.GetSqlToSqlCreator(s, t) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(filled, 1168);
}

TEST_F(SqlToSqlMatrix, RefusesEveryOtherPairByName) {
    for (int s = kFirstSqlType; s <= kLastSqlType; ++s) {
        SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(s);
        for (int t = kFirstSqlType; t <= kLastSqlType; ++t) {
            if (IsSupported(s, t)) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << s << " -> " << t);
            SqlConverterFactorySqlToSqlMatrixCell target = MakeCellOf(t);
            ExpectThrows<InvalidTypeConversionException>(
                [&] {
                    SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(*source.data, *target.data,
                                                                               nullptr);
                },
                "DataConvAlgorithmNotSupported",
                {Narrow(GetTDWTypeName(static_cast<TDWType>(s))),
                 Narrow(GetTDWTypeName(static_cast<TDWType>(t)))});
        }
    }
}

// Numbers into multi-field intervals and multi-field intervals into numbers fail whatever the source
// holds; every other cell passes a NULL on.
TEST_F(SqlToSqlMatrix, NullSourceGivesNullTargetExceptWhereEveryValueFails) {
    int numberIntoMultiField = 0;
    int multiFieldIntoNumber = 0;
    for (int s = kFirstSqlType; s <= kLastSqlType; ++s) {
        for (int t = kFirstSqlType; t <= kLastSqlType; ++t) {
            if (!IsSupported(s, t)) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << s << " -> " << t);
            SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(s);
            SqlConverterFactorySqlToSqlMatrixCell target = MakeCellOf(t);
            source.data->SetNull(true);
            target.data->SetNull(false);
            const AutoPtr<ConversionResult> result = Convert(*source.data, *target.data);
            if (IsNumber(GroupOf(s)) && IsMultiFieldInterval(t)) {
                ++numberIntoMultiField;
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(result->GetResultCode(), CONV_INTERVAL_FIELD_OVERFLOW);
                EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
            } else if (IsMultiFieldInterval(s) &&
                       (GroupOf(t) == Group::Exact || GroupOf(t) == Group::Integer)) {
                ++multiFieldIntoNumber;
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(result->GetResultCode(), CONV_INVALID_MULTI_FIELD_INTERVAL);
            } else {
                EXPECT_EQ(result, nullptr) << ResultKey(result);
                EXPECT_TRUE(target.data->IsNull());
            }
        }
    }
    EXPECT_EQ(numberIntoMultiField, 98);
    EXPECT_EQ(multiFieldIntoNumber, 70);
}

template <class T>
void Put(SqlConverterFactorySqlToSqlMatrixCell& io_cell, const T& in_value) {
    std::memcpy(io_cell.data->GetBuffer(), &in_value, sizeof(T));
}

template <class T>
T Get(SqlConverterFactorySqlToSqlMatrixCell& in_cell) {
    T value;
    std::memcpy(&value, in_cell.data->GetBuffer(), sizeof(T));
    return value;
}

// The value of an integer or approximate cell, and its setter; every test value is exact in a double.
double AsDouble(SqlConverterFactorySqlToSqlMatrixCell& in_cell) {
    switch (in_cell.metadata->GetTDWType()) {
    case TDW_SQL_STINYINT:
        return Get<int8_t>(in_cell);
    case TDW_SQL_UTINYINT:
        return Get<uint8_t>(in_cell);
    case TDW_SQL_SSMALLINT:
        return Get<int16_t>(in_cell);
    case TDW_SQL_USMALLINT:
        return Get<uint16_t>(in_cell);
    case TDW_SQL_SINTEGER:
        return Get<int32_t>(in_cell);
    case TDW_SQL_UINTEGER:
        return Get<uint32_t>(in_cell);
    case TDW_SQL_SBIGINT:
        return static_cast<double>(Get<int64_t>(in_cell));
    case TDW_SQL_UBIGINT:
        return static_cast<double>(Get<uint64_t>(in_cell));
    case TDW_SQL_REAL:
        return Get<float>(in_cell);
    default:
        return Get<double>(in_cell);
    }
}

void SetNumber(SqlConverterFactorySqlToSqlMatrixCell& io_cell, double in_value) {
    switch (io_cell.metadata->GetTDWType()) {
    case TDW_SQL_STINYINT:
        return Put(io_cell, static_cast<int8_t>(in_value));
    case TDW_SQL_UTINYINT:
        return Put(io_cell, static_cast<uint8_t>(in_value));
    case TDW_SQL_SSMALLINT:
        return Put(io_cell, static_cast<int16_t>(in_value));
    case TDW_SQL_USMALLINT:
        return Put(io_cell, static_cast<uint16_t>(in_value));
    case TDW_SQL_SINTEGER:
        return Put(io_cell, static_cast<int32_t>(in_value));
    case TDW_SQL_UINTEGER:
        return Put(io_cell, static_cast<uint32_t>(in_value));
    case TDW_SQL_SBIGINT:
        return Put(io_cell, static_cast<int64_t>(in_value));
    case TDW_SQL_UBIGINT:
        return Put(io_cell, static_cast<uint64_t>(in_value));
    case TDW_SQL_REAL:
        return Put(io_cell, static_cast<float>(in_value));
    default:
        return Put(io_cell, in_value);
    }
}

// Numbers are stored directly, so that no cell depends on the text-to-number cells; the other kinds
// are read from their text, which for a text source is the target's.
void SetOne(SqlConverterFactorySqlToSqlMatrixCell& io_cell, int in_target) {
    const int type = io_cell.metadata->GetTDWType();
    switch (GroupOf(type)) {
    case Group::Integer:
    case Group::Approx:
        return SetNumber(io_cell, 1);
    case Group::Exact:
        return Put(io_cell, TDWExactNumericType("1", true));
    case Group::Text:
        // Several characters, so that wide text read as narrow could not pass for a number.
        return SetFromText(io_cell, IsNumber(GroupOf(in_target)) ? "1.0" : TextOfOne(in_target));
    default:
        return SetFromText(io_cell, TextOfOne(type));
    }
}

struct Expectation {
    int32_t code = -1;     // -1: no result
    bool readBack = true;  // false: the target's text is not compared (errors, binary images)
    std::string text;
};

// What converting the source type's value of one gives in the target type, by the pair's groups.
Expectation Expect(int in_source, int in_target) {
    const Group s = GroupOf(in_source);
    const Group t = GroupOf(in_target);
    if (IsNumber(s) && IsMultiFieldInterval(in_target)) {
        return {CONV_INTERVAL_FIELD_OVERFLOW, false, ""};
    }
    if (IsMultiFieldInterval(in_source) && (t == Group::Exact || t == Group::Integer)) {
        return {CONV_INVALID_MULTI_FIELD_INTERVAL, false, ""};
    }
    if (t == Group::Binary && s != Group::Text && s != Group::Binary) {
        return {-1, false, ""};
    }
    if (t == Group::Text) {
        return {-1, true, TextOfOne(in_source)};
    }
    if (IsInterval(s) && (t == Group::Exact || t == Group::Integer)) {
        // One day in minutes or seconds does not fit the small integer types.
        if (std::stoll(TextOfOne(in_source)) > IntegerMaximum(in_target)) {
            return {CONV_NUMERIC_OUT_OF_RANGE, false, ""};
        }
        return {-1, true, TextOfOne(in_source)};
    }
    if (IsNumber(s) && IsInterval(t)) {
        return {-1, true, "1"};
    }
    if (s == Group::Date && t == Group::Timestamp) {
        return {-1, true, "2020-01-02 00:00:00"};
    }
    if (s == Group::Time && t == Group::Timestamp) {
        return {-1, true, "2021-06-30 12:34:56"};
    }
    if (s == Group::Timestamp && t == Group::Date) {
        return {CONV_FRACTIONAL_TRUNCATED, true, TextOfOne(in_target)};
    }
    return {-1, true, TextOfOne(in_target)};
}

TEST_F(SqlToSqlMatrix, EveryCellConvertsItsGroupsValue) {
    for (int s = kFirstSqlType; s <= kLastSqlType; ++s) {
        for (int t = kFirstSqlType; t <= kLastSqlType; ++t) {
            if (!IsSupported(s, t)) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << Narrow(GetTDWTypeName(static_cast<TDWType>(s))) << " -> "
                                            << Narrow(GetTDWTypeName(static_cast<TDWType>(t))));
            SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(s);
            SetOne(source, t);
            SqlConverterFactorySqlToSqlMatrixCell target = MakeCellOf(t);
            const Expectation expected = Expect(s, t);
            const AutoPtr<ConversionResult> result = Convert(*source.data, *target.data);
            if (expected.code >= 0) {
                ASSERT_NE(result, nullptr);
                EXPECT_EQ(result->GetResultCode(), expected.code);
            } else {
                EXPECT_EQ(result, nullptr) << ResultKey(result);
            }
            if (expected.readBack) {
                EXPECT_FALSE(target.data->IsNull());
                EXPECT_EQ(AsText(target), expected.text);
            }
        }
    }
}

struct SqlConverterFactorySqlToSqlMatrixOutcome {
    int32_t code;  // -1: no result
    int32_t side;  // range side or truncation direction
};

constexpr SqlConverterFactorySqlToSqlMatrixOutcome kNone{-1, -1};

void ExpectOutcome(const AutoPtr<ConversionResult>& in_result,
                   SqlConverterFactorySqlToSqlMatrixOutcome in_expected) {
    if (in_expected.code < 0) {
        EXPECT_EQ(in_result, nullptr) << ResultKey(in_result);
        return;
    }
    ASSERT_NE(in_result, nullptr);
    EXPECT_EQ(in_result->GetResultCode(), in_expected.code);
    EXPECT_EQ(in_expected.code == CONV_FRACTIONAL_TRUNCATED ? in_result->GetTruncationDirection()
                                                            : in_result->GetRangeDirection(),
              in_expected.side);
}

TEST_F(SqlToSqlMatrix, ExactNumbersIntoIntegersAndApproximates) {
    struct Case {
        const char* value;
        int target;
        SqlConverterFactorySqlToSqlMatrixOutcome outcome;
        double stored;  // compared when the value fits
    };
    const Case kCases[] = {
        {"12.7", TDW_SQL_SINTEGER, {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NON_NEGATIVE}, 12},
        {"-12.7", TDW_SQL_SBIGINT, {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NEGATIVE}, -12},
        {"-0.5", TDW_SQL_UTINYINT, {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NEGATIVE}, 0},
        {"128", TDW_SQL_STINYINT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM}, 0},
        {"255.0", TDW_SQL_UTINYINT, kNone, 255},
        {"-0.99", TDW_SQL_UINTEGER, {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NEGATIVE}, 0},
        {"-1.5", TDW_SQL_USMALLINT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM}, 0},
        {"0.000000000000000001",
         TDW_SQL_SBIGINT,
         {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NON_NEGATIVE},
         0},
        {"18446744073709551615.5",
         TDW_SQL_UBIGINT,
         {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NON_NEGATIVE},
         18446744073709551615.0},
        {"-1E30", TDW_SQL_UBIGINT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM}, 0},
        {"3.4E38", TDW_SQL_REAL, kNone, 3.4E38F},
        {"3.5E38", TDW_SQL_REAL, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM}, HUGE_VAL},
        {"-3.5E38", TDW_SQL_REAL, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM}, -HUGE_VAL},
        {"1E-50", TDW_SQL_REAL, kNone, 0},
        {"1E308", TDW_SQL_DOUBLE, kNone, 1E308},
        {"1E309", TDW_SQL_FLOAT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM}, HUGE_VAL},
    };
    for (const Case& c : kCases) {
        for (const int exactType : {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL}) {
            SCOPED_TRACE(testing::Message() << c.value << " -> " << c.target << " from " << exactType);
            SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(exactType);
            Put(source, TDWExactNumericType(c.value, true));
            SqlConverterFactorySqlToSqlMatrixCell target = MakeCellOf(c.target);
            ExpectOutcome(Convert(*source.data, *target.data), c.outcome);
            EXPECT_FALSE(target.data->IsNull());
            if (c.outcome.code == CONV_NUMERIC_OUT_OF_RANGE && GroupOf(c.target) == Group::Integer) {
                continue;
            }
            EXPECT_EQ(AsDouble(target), c.stored);
        }
    }
}

TEST_F(SqlToSqlMatrix, NumbersBetweenIntegerAndApproximateTypes) {
    constexpr double kLargestSingle = 3.4028234663852886e38;
    struct Case {
        int source;
        double value;
        int target;
        SqlConverterFactorySqlToSqlMatrixOutcome outcome;
        double stored;  // compared when the value fits
    };
    const Case kCases[] = {
        {TDW_SQL_SINTEGER, 16777217, TDW_SQL_REAL, kNone, 16777216},
        {TDW_SQL_UINTEGER, 4294967295.0, TDW_SQL_REAL, kNone, 4294967296.0},
        {TDW_SQL_UINTEGER, 4294967295.0, TDW_SQL_DOUBLE, kNone, 4294967295.0},
        {TDW_SQL_STINYINT, -1, TDW_SQL_UTINYINT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM}, 0},
        {TDW_SQL_STINYINT, -128, TDW_SQL_FLOAT, kNone, -128},
        {TDW_SQL_UINTEGER,
         2147483648.0,
         TDW_SQL_SINTEGER,
         {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM},
         0},
        {TDW_SQL_UINTEGER, 2147483647.0, TDW_SQL_SINTEGER, kNone, 2147483647.0},
        {TDW_SQL_SINTEGER, -1, TDW_SQL_UBIGINT, {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM}, 0},
        {TDW_SQL_DOUBLE, kLargestSingle, TDW_SQL_REAL, kNone, kLargestSingle},
        {TDW_SQL_FLOAT,
         3.4028235e38,
         TDW_SQL_REAL,
         {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM},
         HUGE_VAL},
        {TDW_SQL_DOUBLE,
         -1e39,
         TDW_SQL_REAL,
         {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_BELOW_MINIMUM},
         -HUGE_VAL},
        // An infinity is a value of every approximate type.
        {TDW_SQL_DOUBLE, HUGE_VAL, TDW_SQL_REAL, kNone, HUGE_VAL},
        {TDW_SQL_DOUBLE, -HUGE_VAL, TDW_SQL_REAL, kNone, -HUGE_VAL},
        {TDW_SQL_REAL, -0.25, TDW_SQL_DOUBLE, kNone, -0.25},
        {TDW_SQL_REAL, HUGE_VAL, TDW_SQL_REAL, kNone, HUGE_VAL},
        {TDW_SQL_DOUBLE,
         2.5,
         TDW_SQL_SSMALLINT,
         {CONV_FRACTIONAL_TRUNCATED, CONV_TRUNCATED_FROM_NON_NEGATIVE},
         2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << ": " << c.source << " -> " << c.target);
        SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(c.source);
        SetNumber(source, c.value);
        SqlConverterFactorySqlToSqlMatrixCell target = MakeCellOf(c.target);
        ExpectOutcome(Convert(*source.data, *target.data), c.outcome);
        if (c.outcome.code != CONV_NUMERIC_OUT_OF_RANGE || GroupOf(c.target) == Group::Approx) {
            EXPECT_EQ(AsDouble(target), c.stored);
        }
    }

    // A NaN stays a NaN in every approximate type.
    SqlConverterFactorySqlToSqlMatrixCell nan = MakeCellOf(TDW_SQL_DOUBLE);
    SetNumber(nan, std::nan(""));
    SqlConverterFactorySqlToSqlMatrixCell single = MakeCellOf(TDW_SQL_REAL);
    ExpectOutcome(Convert(*nan.data, *single.data), kNone);
    EXPECT_TRUE(std::isnan(AsDouble(single)));
}

// The integer into exact cells keep every digit or refuse the value: a NUMERIC(3) cannot hold 123456.
TEST_F(SqlToSqlMatrix, IntegerIntoExactOfTooFewDigitsIsOutOfRange) {
    SqlConverterFactorySqlToSqlMatrixCell source = MakeCellOf(TDW_SQL_SINTEGER);
    SetNumber(source, 123456);
    SqlConverterFactorySqlToSqlMatrixCell narrow = MakeCellOf(TDW_SQL_NUMERIC, 3, 0);
    ExpectOutcome(Convert(*source.data, *narrow.data), {CONV_NUMERIC_OUT_OF_RANGE, CONV_RANGE_ABOVE_MAXIMUM});
    SqlConverterFactorySqlToSqlMatrixCell wide = MakeCellOf(TDW_SQL_DECIMAL, 6, 0);
    ExpectOutcome(Convert(*source.data, *wide.data), kNone);
    EXPECT_EQ(AsText(wide), "123456");
}

TEST_F(SqlToSqlMatrix, NumbersIntoMultiFieldIntervalsFailForZeroToo) {
    for (const int source : {TDW_SQL_BIT, TDW_SQL_NUMERIC, TDW_SQL_SINTEGER, TDW_SQL_DOUBLE}) {
        for (const int target : {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_INTERVAL_YEAR_TO_MONTH}) {
            SCOPED_TRACE(testing::Message() << source << " -> " << target);
            SqlConverterFactorySqlToSqlMatrixCell zero = MakeCellOf(source);
            SetFromText(zero, "0");
            SqlConverterFactorySqlToSqlMatrixCell interval = MakeCellOf(target);
            ExpectOutcome(Convert(*zero.data, *interval.data),
                          {CONV_INTERVAL_FIELD_OVERFLOW, CONV_RANGE_UNKNOWN});
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
