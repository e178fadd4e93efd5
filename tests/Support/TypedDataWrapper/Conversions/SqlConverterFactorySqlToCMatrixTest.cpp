// The fetch road's table through the factory: which pairs of a SQL type and a C type have a
// converter, and that each converter does the work of the family its pair calls for.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqltypes.h>

#include "../ErrorExpectations.h"
#include "ConversionTestSupport.h"
#include "EncodingScope.h"
#include "Support/DiagState.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/TypedDataWrapper/Conversions/BitToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharTranscodeCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataConversions.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::Support {
namespace {

// What a converter of each family visibly does to a representative value.
enum class Family {
    CharToChar,           // the text, in the buffer's encoding
    CharToBinary,         // the text's own bytes
    TextToNumber,         // the text "1" read as the C type's 1
    TextToDatetime,       // a date, time, timestamp or GUID literal read into its structure
    TextToInterval,       // an interval literal whose leading field is 1
    NumberToNumber,       // 1 in the C type
    NumberToText,         // "1"
    NumberToCNumeric,     // 1 as SQL_NUMERIC_STRUCT
    NumberToCInterval,    // 1 as the interval's only field
    NumberToMultiField,   // always IntervalFieldOverflow, nothing written
    BinaryToHex,          // upper-case hexadecimal text
    BinaryCopy,           // the bytes unchanged
    BitImage,             // the BIT's byte
    FixedImage,           // the value's own bytes
    DatetimeToText,       // the literal of the value
    DatetimeToStruct,     // the fields the target structure has
    GuidToText,           // the 36 characters
    GuidCopy,             // the 16 bytes of SQLGUID
    IntervalToText,       // text that starts with the leading field
    IntervalToNumber,     // the single field as a number
    MultiFieldToNumber,   // always InvalidMultiFieldIntervalConversion, the C type's size as length
    IntervalToCInterval,  // the value re-split into the target's kind
};

using Types = std::vector<TDWType>;

const Types kNarrowChar = {TDW_SQL_CHAR, TDW_SQL_VARCHAR, TDW_SQL_LONGVARCHAR};
const Types kWideChar = {TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
const Types kBinary = {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
const Types kExact = {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL};
const Types kInteger = {TDW_SQL_STINYINT, TDW_SQL_UTINYINT, TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT,
                        TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,   TDW_SQL_UBIGINT};
const Types kApprox = {TDW_SQL_REAL, TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
const Types kDayTime = {TDW_SQL_INTERVAL_DAY,
                        TDW_SQL_INTERVAL_HOUR,
                        TDW_SQL_INTERVAL_MINUTE,
                        TDW_SQL_INTERVAL_SECOND,
                        TDW_SQL_INTERVAL_DAY_TO_HOUR,
                        TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                        TDW_SQL_INTERVAL_DAY_TO_SECOND,
                        TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                        TDW_SQL_INTERVAL_HOUR_TO_SECOND,
                        TDW_SQL_INTERVAL_MINUTE_TO_SECOND};
const Types kYearMonth = {TDW_SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR_TO_MONTH};
const Types kMultiFieldSql = {TDW_SQL_INTERVAL_DAY_TO_HOUR,    TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                              TDW_SQL_INTERVAL_DAY_TO_SECOND,  TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                              TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                              TDW_SQL_INTERVAL_YEAR_TO_MONTH};

const Types kCText = {TDW_SQL_C_CHAR, TDW_SQL_C_WCHAR};
const Types kCIntegers = {TDW_SQL_C_STINYINT, TDW_SQL_C_UTINYINT, TDW_SQL_C_TINYINT, TDW_SQL_C_SBIGINT,
                          TDW_SQL_C_UBIGINT,  TDW_SQL_C_SSHORT,   TDW_SQL_C_USHORT,  TDW_SQL_C_SHORT,
                          TDW_SQL_C_SLONG,    TDW_SQL_C_ULONG,    TDW_SQL_C_LONG};
const Types kCApprox = {TDW_SQL_C_FLOAT, TDW_SQL_C_DOUBLE};
const Types kCSingleField = {TDW_SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_MONTH,  TDW_SQL_C_INTERVAL_DAY,
                             TDW_SQL_C_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_SECOND};
const Types kCMultiField = {TDW_SQL_C_INTERVAL_DAY_TO_HOUR,    TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,
                            TDW_SQL_C_INTERVAL_DAY_TO_SECOND,  TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE,
                            TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND,
                            TDW_SQL_C_INTERVAL_YEAR_TO_MONTH};
const Types kCDayTime = {TDW_SQL_C_INTERVAL_DAY,
                         TDW_SQL_C_INTERVAL_HOUR,
                         TDW_SQL_C_INTERVAL_MINUTE,
                         TDW_SQL_C_INTERVAL_SECOND,
                         TDW_SQL_C_INTERVAL_DAY_TO_HOUR,
                         TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,
                         TDW_SQL_C_INTERVAL_DAY_TO_SECOND,
                         TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE,
                         TDW_SQL_C_INTERVAL_HOUR_TO_SECOND,
                         TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND};
const Types kCYearMonth = {TDW_SQL_C_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_MONTH,
                           TDW_SQL_C_INTERVAL_YEAR_TO_MONTH};

Types Join(std::initializer_list<Types> in_groups) {
    Types all;
    for (const Types& group : in_groups) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

bool Contains(const Types& in_types, TDWType in_type) {
    return std::find(in_types.begin(), in_types.end(), in_type) != in_types.end();
}

// One line of the table: every source with every target, and the family the cells call for.
struct Line {
    Types sources;
    Types targets;
    Family family;
};

// The table as the fetch road is meant to have it, line by line from its description; every pair
// not named here must be refused.
std::vector<Line> ExpectedLines() {
    const Types character = Join({kNarrowChar, kWideChar});
    const Types numbers = Join({kExact, kInteger, kApprox});
    const Types cNumbers = Join({{TDW_SQL_C_BIT}, kCIntegers, kCApprox});
    const Types intervals = Join({kDayTime, kYearMonth});
    return {
        {character, kCText, Family::CharToChar},
        {character, {TDW_SQL_C_BINARY}, Family::CharToBinary},
        {character, Join({{TDW_SQL_C_BIT, TDW_SQL_C_NUMERIC}, kCApprox, kCIntegers}), Family::TextToNumber},
        {character,
         {TDW_SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIMESTAMP, TDW_SQL_C_GUID},
         Family::TextToDatetime},
        {character, Join({kCSingleField, kCMultiField}), Family::TextToInterval},

        {{TDW_SQL_BIT}, kCText, Family::NumberToText},
        {{TDW_SQL_BIT}, {TDW_SQL_C_BINARY}, Family::BitImage},
        {{TDW_SQL_BIT}, {TDW_SQL_C_NUMERIC}, Family::NumberToCNumeric},
        {{TDW_SQL_BIT}, cNumbers, Family::NumberToNumber},
        {{TDW_SQL_BIT}, kCSingleField, Family::NumberToCInterval},
        {{TDW_SQL_BIT}, kCMultiField, Family::NumberToMultiField},

        {kBinary, kCText, Family::BinaryToHex},
        {kBinary, {TDW_SQL_C_BINARY}, Family::BinaryCopy},

        {numbers, kCText, Family::NumberToText},
        {numbers, {TDW_SQL_C_BINARY}, Family::FixedImage},
        {numbers, {TDW_SQL_C_NUMERIC}, Family::NumberToCNumeric},
        {numbers, cNumbers, Family::NumberToNumber},
        {numbers, kCSingleField, Family::NumberToCInterval},
        {numbers, kCMultiField, Family::NumberToMultiField},

        {{TDW_SQL_TYPE_DATE}, kCText, Family::DatetimeToText},
        {{TDW_SQL_TYPE_DATE}, {TDW_SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_TIMESTAMP}, Family::DatetimeToStruct},
        {{TDW_SQL_TYPE_TIME}, kCText, Family::DatetimeToText},
        {{TDW_SQL_TYPE_TIME}, {TDW_SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIMESTAMP}, Family::DatetimeToStruct},
        {{TDW_SQL_TYPE_TIMESTAMP}, kCText, Family::DatetimeToText},
        {{TDW_SQL_TYPE_TIMESTAMP},
         {TDW_SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIMESTAMP},
         Family::DatetimeToStruct},
        {{TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_TIME, TDW_SQL_TYPE_TIMESTAMP},
         {TDW_SQL_C_BINARY},
         Family::FixedImage},

        {intervals, kCText, Family::IntervalToText},
        {intervals, {TDW_SQL_C_BINARY}, Family::FixedImage},
        {kDayTime, kCDayTime, Family::IntervalToCInterval},
        {kYearMonth, kCYearMonth, Family::IntervalToCInterval},

        {{TDW_SQL_GUID}, kCText, Family::GuidToText},
        {{TDW_SQL_GUID}, {TDW_SQL_C_BINARY}, Family::FixedImage},
        {{TDW_SQL_GUID}, {TDW_SQL_C_GUID}, Family::GuidCopy},
    };
}

// Interval sources into numbers: the multi-field kinds refuse every value.
std::vector<Line> IntervalNumberLines() {
    const Types cNumericAndIntegers = Join({{TDW_SQL_C_NUMERIC}, kCIntegers});
    Types singleField;
    for (TDWType type : Join({kDayTime, kYearMonth})) {
        if (!Contains(kMultiFieldSql, type)) {
            singleField.push_back(type);
        }
    }
    return {{singleField, cNumericAndIntegers, Family::IntervalToNumber},
            {kMultiFieldSql, cNumericAndIntegers, Family::MultiFieldToNumber}};
}

// --- Representative values -------------------------------------------------------------------------

std::string Wide(const std::string& in_ascii) {
    std::string bytes;
    for (char c : in_ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

const char* const kSqlConverterFactorySqlToCMatrixGuidText = "01234567-89AB-CDEF-0123-456789ABCDEF";

TDWGuid SampleGuid() {
    TDWGuid guid;
    guid.Data1 = 0x01234567;
    guid.Data2 = 0x89AB;
    guid.Data3 = 0xCDEF;
    const uint8_t data4[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::memcpy(guid.Data4, data4, sizeof(data4));
    guid.HasValue = true;
    return guid;
}

// The code an application gives for a C type, and the code and signedness that describe a SQL type.
int16_t CCode(TDWType in_type) {
    return static_cast<int16_t>(TypeConversionInfo::GetTypeCode(in_type));
}

TestCell SourceCell(TDWType in_type) {
    int32_t code = TypeConversionInfo::GetTypeCode(in_type);
    if (code == 0) {
        // The interval types share their codes with the C interval types.
        code = TypeConversionInfo::GetTypeCode(TypeConversionInfo::GetDefaultCType(in_type));
    }
    const bool isUnsigned = in_type == TDW_SQL_UTINYINT || in_type == TDW_SQL_USMALLINT ||
                            in_type == TDW_SQL_UINTEGER || in_type == TDW_SQL_UBIGINT;
    TestCell cell;
    cell.metadata = SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(static_cast<int16_t>(code),
                                                                                   isUnsigned, 0);
    EXPECT_EQ(cell.metadata->GetTDWType(), in_type);
    cell.data = SqlDataFactory::GetInstance().CreateNewSqlData(cell.metadata.get());
    return cell;
}

// Text that a character source holds for a target: a literal of the target's kind whose leading
// number is 1.
std::string TextFor(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_CHAR:
    case TDW_SQL_C_WCHAR:
        return "abc";
    case TDW_SQL_C_BINARY:
        return "AB";
    case TDW_SQL_C_TYPE_DATE:
        return "2011-02-28";
    case TDW_SQL_C_TYPE_TIME:
        return "12:34:56";
    case TDW_SQL_C_TYPE_TIMESTAMP:
        return "2011-02-28 12:34:56";
    case TDW_SQL_C_GUID:
        return kSqlConverterFactorySqlToCMatrixGuidText;
    case TDW_SQL_C_INTERVAL_DAY_TO_HOUR:
        return "1 02";
    case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE:
        return "1 02:03";
    case TDW_SQL_C_INTERVAL_DAY_TO_SECOND:
        return "1 02:03:04";
    case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
    case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
        return "1:02";
    case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        return "1:02:03";
    case TDW_SQL_C_INTERVAL_YEAR_TO_MONTH:
        return "1-02";
    default:
        return "1";
    }
}

template <class T>
void SqlConverterFactorySqlToCMatrixPut(SqlData& io_cell, const T& in_value) {
    std::memcpy(io_cell.GetBuffer(), &in_value, sizeof(T));
}

// Every source holds the value 1 in its own form: the number, the text, an interval whose leading
// field is 1; dates, times and GUIDs hold fixed samples.
void FillSource(TestCell& io_cell, TDWType in_source, TDWType in_target) {
    SqlData& data = *io_cell.data;
    data.SetNull(false);
    if (Contains(kNarrowChar, in_source)) {
        StoreBytes(data, TextFor(in_target));
    } else if (Contains(kWideChar, in_source)) {
        StoreBytes(data, Wide(TextFor(in_target)));
    } else if (Contains(kBinary, in_source)) {
        StoreBytes(data, std::string("\x01\xAB", 2));
    } else if (in_source == TDW_SQL_BIT || in_source == TDW_SQL_STINYINT || in_source == TDW_SQL_UTINYINT) {
        SqlConverterFactorySqlToCMatrixPut<uint8_t>(data, 1);
    } else if (in_source == TDW_SQL_SSMALLINT || in_source == TDW_SQL_USMALLINT) {
        SqlConverterFactorySqlToCMatrixPut<uint16_t>(data, 1);
    } else if (in_source == TDW_SQL_SINTEGER || in_source == TDW_SQL_UINTEGER) {
        SqlConverterFactorySqlToCMatrixPut<uint32_t>(data, 1);
    } else if (in_source == TDW_SQL_SBIGINT || in_source == TDW_SQL_UBIGINT) {
        SqlConverterFactorySqlToCMatrixPut<uint64_t>(data, 1);
    } else if (in_source == TDW_SQL_REAL) {
        SqlConverterFactorySqlToCMatrixPut<float>(data, 1.0F);
    } else if (in_source == TDW_SQL_FLOAT || in_source == TDW_SQL_DOUBLE) {
        SqlConverterFactorySqlToCMatrixPut<double>(data, 1.0);
    } else if (Contains(kExact, in_source)) {
        SqlConverterFactorySqlToCMatrixPut(data, TDWExactNumericType(int32_t{1}));
    } else if (in_source == TDW_SQL_TYPE_DATE) {
        SqlConverterFactorySqlToCMatrixPut(data, TDWDate(2011, 2, 28));
    } else if (in_source == TDW_SQL_TYPE_TIME) {
        TDWTime time;
        time.Hour = 12;
        time.Minute = 34;
        time.Second = 56;
        SqlConverterFactorySqlToCMatrixPut(data, time);
    } else if (in_source == TDW_SQL_TYPE_TIMESTAMP) {
        TDWTimestamp timestamp;
        timestamp.Year = 2011;
        timestamp.Month = 2;
        timestamp.Day = 28;
        timestamp.Hour = 12;
        timestamp.Minute = 34;
        timestamp.Second = 56;
        SqlConverterFactorySqlToCMatrixPut(data, timestamp);
    } else if (in_source == TDW_SQL_GUID) {
        SqlConverterFactorySqlToCMatrixPut(data, SampleGuid());
    } else {
        // Every interval value starts with its leading field; the rest stays zero and positive. Into
        // another interval kind a zero fits whatever the kinds and precisions.
        std::memset(data.GetBuffer(), 0, data.GetLength());
        SqlConverterFactorySqlToCMatrixPut<uint32_t>(
            data, Contains(kCDayTime, in_target) || Contains(kCYearMonth, in_target) ? 0 : 1);
    }
}

// --- What each family leaves in the buffer -----------------------------------------------------------

int64_t FixedSize(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_BIT:
    case TDW_SQL_C_STINYINT:
    case TDW_SQL_C_UTINYINT:
    case TDW_SQL_C_TINYINT:
        return 1;
    case TDW_SQL_C_SSHORT:
    case TDW_SQL_C_USHORT:
    case TDW_SQL_C_SHORT:
        return 2;
    case TDW_SQL_C_SLONG:
    case TDW_SQL_C_ULONG:
    case TDW_SQL_C_LONG:
    case TDW_SQL_C_FLOAT:
        return 4;
    case TDW_SQL_C_SBIGINT:
    case TDW_SQL_C_UBIGINT:
    case TDW_SQL_C_DOUBLE:
        return 8;
    case TDW_SQL_C_NUMERIC:
        return sizeof(SQL_NUMERIC_STRUCT);
    default:
        return sizeof(SQL_INTERVAL_STRUCT);
    }
}

// The bytes of the value 1 in a C number type; a numeric structure carries the descriptor's precision,
// except that a BIT states its own.
std::string OneIn(TDWType in_source, TDWType in_target) {
    auto bytesOf = [](const auto& in_value) {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    };
    switch (in_target) {
    case TDW_SQL_C_FLOAT:
        return bytesOf(1.0F);
    case TDW_SQL_C_DOUBLE:
        return bytesOf(1.0);
    case TDW_SQL_C_NUMERIC: {
        SQL_NUMERIC_STRUCT one{};
        one.precision = in_source == TDW_SQL_BIT ? 1 : 10;
        one.scale = 0;
        one.sign = 1;
        one.val[0] = 1;
        return bytesOf(one);
    }
    default: {
        const uint64_t one = 1;
        return bytesOf(one).substr(0, static_cast<size_t>(FixedSize(in_target)));
    }
    }
}

std::string TextIn(TDWType in_target, const std::string& in_ascii) {
    return in_target == TDW_SQL_C_WCHAR ? Wide(in_ascii) : in_ascii;
}

SQLUINTEGER LeadingField(const SQL_INTERVAL_STRUCT& in_interval) {
    switch (in_interval.interval_type) {
    case SQL_IS_YEAR:
    case SQL_IS_YEAR_TO_MONTH:
        return in_interval.intval.year_month.year;
    case SQL_IS_MONTH:
        return in_interval.intval.year_month.month;
    case SQL_IS_DAY:
    case SQL_IS_DAY_TO_HOUR:
    case SQL_IS_DAY_TO_MINUTE:
    case SQL_IS_DAY_TO_SECOND:
        return in_interval.intval.day_second.day;
    case SQL_IS_HOUR:
    case SQL_IS_HOUR_TO_MINUTE:
    case SQL_IS_HOUR_TO_SECOND:
        return in_interval.intval.day_second.hour;
    case SQL_IS_MINUTE:
    case SQL_IS_MINUTE_TO_SECOND:
        return in_interval.intval.day_second.minute;
    default:
        return in_interval.intval.day_second.second;
    }
}

template <class T>
T ReadStruct(const TestBuffer& in_buffer) {
    T value;
    std::memcpy(&value, in_buffer.bytes.data(), sizeof(T));
    return value;
}

void ExpectInterval(const TestBuffer& in_buffer, TDWType in_target, bool in_leadingIsOne) {
    const auto interval = ReadStruct<SQL_INTERVAL_STRUCT>(in_buffer);
    EXPECT_EQ(static_cast<int>(interval.interval_type), CCode(in_target) - 100);
    EXPECT_EQ(interval.interval_sign, SQL_FALSE);
    if (in_leadingIsOne) {
        EXPECT_EQ(LeadingField(interval), 1u);
    }
}

// The date and time parts a source of the row carries; a time alone lands on today's date.
void ExpectDatetime(const TestBuffer& in_buffer, TDWType in_source, TDWType in_target) {
    const bool hasDate = in_source != TDW_SQL_TYPE_TIME;
    const bool hasTime = in_source != TDW_SQL_TYPE_DATE;
    if (in_target == TDW_SQL_C_TYPE_DATE) {
        const auto date = ReadStruct<SQL_DATE_STRUCT>(in_buffer);
        EXPECT_EQ(date.year, 2011);
        EXPECT_EQ(date.month, 2);
        EXPECT_EQ(date.day, 28);
        return;
    }
    if (in_target == TDW_SQL_C_TYPE_TIME) {
        const auto time = ReadStruct<SQL_TIME_STRUCT>(in_buffer);
        EXPECT_EQ(time.hour, 12);
        EXPECT_EQ(time.minute, 34);
        EXPECT_EQ(time.second, 56);
        return;
    }
    const auto timestamp = ReadStruct<SQL_TIMESTAMP_STRUCT>(in_buffer);
    if (hasDate) {
        EXPECT_EQ(timestamp.year, 2011);
        EXPECT_EQ(timestamp.month, 2);
        EXPECT_EQ(timestamp.day, 28);
    }
    EXPECT_EQ(timestamp.hour, hasTime ? 12 : 0);
    EXPECT_EQ(timestamp.minute, hasTime ? 34 : 0);
    EXPECT_EQ(timestamp.second, hasTime ? 56 : 0);
    EXPECT_EQ(timestamp.fraction, 0u);
}

void ExpectGuid(const TestBuffer& in_buffer) {
    const auto guid = ReadStruct<SQLGUID>(in_buffer);
    const TDWGuid expected = SampleGuid();
    EXPECT_EQ(guid.Data1, expected.Data1);
    EXPECT_EQ(guid.Data2, expected.Data2);
    EXPECT_EQ(guid.Data3, expected.Data3);
    EXPECT_EQ(std::memcmp(guid.Data4, expected.Data4, 8), 0);
}

// Text written with its terminator; the converted length leaves the terminator out.
void ExpectText(const TestBuffer& in_buffer, TDWType in_target, const std::string& in_ascii) {
    const std::string text = TextIn(in_target, in_ascii);
    const std::string terminator = TextIn(in_target, std::string(1, '\0'));
    EXPECT_EQ(in_buffer.Kept(text.size() + terminator.size()), text + terminator);
    EXPECT_EQ(in_buffer.value.GetConvertedLength(), static_cast<int64_t>(text.size()));
}

// One value through one cell's converter, checked against what its family does.
void ExpectFamilyWork(Family in_family, TDWType in_source, TDWType in_target, ISqlToCConverter& io_converter,
                      TestCell& io_source) {
    constexpr int64_t kRoom = 128;
    FillSource(io_source, in_source, in_target);
    TestBuffer buffer(CCode(in_target), kRoom);
    buffer.value.GetMetadata().SetTDWType(in_target);
    if (in_target == TDW_SQL_C_NUMERIC) {
        buffer.value.GetMetadata().SetPrecision(10);
        buffer.value.GetMetadata().SetScale(0);
    }
    const AutoPtr<ConversionResult> result = io_converter.Convert(*io_source.data, buffer.value);
    EXPECT_TRUE(buffer.GuardIntact(static_cast<size_t>(kRoom)));
    EXPECT_FALSE(buffer.value.IsNull());

    switch (in_family) {
    case Family::NumberToMultiField:
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_INTERVAL_FIELD_OVERFLOW);
        EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
        EXPECT_TRUE(buffer.GuardIntact(0));
        return;
    case Family::MultiFieldToNumber:
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_INVALID_MULTI_FIELD_INTERVAL);
        EXPECT_EQ(buffer.value.GetConvertedLength(), FixedSize(in_target));
        return;
    case Family::DatetimeToStruct:
        // A timestamp's time of day is lost in a date, and reported so.
        if (in_source == TDW_SQL_TYPE_TIMESTAMP && in_target == TDW_SQL_C_TYPE_DATE) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetResultCode(), CONV_FRACTIONAL_TRUNCATED);
            break;
        }
        [[fallthrough]];
    default:
        ASSERT_EQ(result, nullptr) << Narrow(result->GetMessageKey());
    }

    const std::string sourceBytes(static_cast<const char*>(io_source.data->GetBuffer()),
                                  io_source.data->GetLength());
    switch (in_family) {
    case Family::CharToChar: {
        const bool sameEncoding =
            io_source.metadata->GetEncoding() == buffer.value.GetMetadata().GetEncoding();
        EXPECT_EQ(dynamic_cast<CharToCharCopyCvt*>(&io_converter) != nullptr, sameEncoding);
        EXPECT_EQ(dynamic_cast<CharToCharTranscodeCvt*>(&io_converter) != nullptr, !sameEncoding);
        const std::string text = TextIn(in_target, "abc");
        EXPECT_EQ(buffer.Kept(text.size()), text);
        EXPECT_EQ(buffer.value.GetConvertedLength(), static_cast<int64_t>(text.size()));
        break;
    }
    case Family::CharToBinary:
    case Family::BinaryCopy:
        EXPECT_EQ(buffer.Kept(sourceBytes.size()), sourceBytes);
        EXPECT_EQ(buffer.value.GetConvertedLength(), static_cast<int64_t>(sourceBytes.size()));
        break;
    case Family::TextToNumber:
    case Family::NumberToNumber:
    case Family::NumberToCNumeric:
    case Family::IntervalToNumber: {
        const std::string one = OneIn(in_source, in_target);
        EXPECT_EQ(buffer.Kept(one.size()), one);
        EXPECT_TRUE(buffer.GuardIntact(one.size()));
        EXPECT_EQ(buffer.value.GetConvertedLength(), FixedSize(in_target));
        break;
    }
    case Family::TextToDatetime:
        if (in_target == TDW_SQL_C_GUID) {
            ExpectGuid(buffer);
        } else {
            ExpectDatetime(buffer, TDW_SQL_TYPE_TIMESTAMP, in_target);
        }
        break;
    case Family::TextToInterval:
    case Family::NumberToCInterval:
        ExpectInterval(buffer, in_target, true);
        break;
    case Family::IntervalToCInterval:
        ExpectInterval(buffer, in_target, false);
        break;
    case Family::NumberToText:
        ExpectText(buffer, in_target, "1");
        break;
    case Family::BinaryToHex:
        ExpectText(buffer, in_target, "01AB");
        break;
    case Family::GuidToText:
        ExpectText(buffer, in_target, kSqlConverterFactorySqlToCMatrixGuidText);
        break;
    case Family::DatetimeToText:
        ExpectText(buffer, in_target,
                   in_source == TDW_SQL_TYPE_DATE   ? "2011-02-28"
                   : in_source == TDW_SQL_TYPE_TIME ? "12:34:56"
                                                    : "2011-02-28 12:34:56");
        break;
    case Family::IntervalToText:
        EXPECT_EQ(buffer.Kept(TextIn(in_target, "1").size()), TextIn(in_target, "1"));
        break;
    case Family::DatetimeToStruct:
        ExpectDatetime(buffer, in_source, in_target);
        break;
    case Family::GuidCopy:
        ExpectGuid(buffer);
        EXPECT_EQ(buffer.value.GetConvertedLength(), 16);
        break;
    case Family::BitImage:
    case Family::FixedImage: {
        EXPECT_EQ(in_family == Family::BitImage, dynamic_cast<BitToBinaryCvt*>(&io_converter) != nullptr);
        EXPECT_EQ(in_family == Family::FixedImage, dynamic_cast<FixedToBinaryCvt*>(&io_converter) != nullptr);
        const int64_t length = buffer.value.GetConvertedLength();
        ASSERT_GT(length, 0);
        // Every image starts with the value's first field as the value holds it.
        const size_t compared = std::min<size_t>(static_cast<size_t>(length), 4);
        EXPECT_EQ(buffer.Kept(compared), sourceBytes.substr(0, compared));
        break;
    }
    default:
        ADD_FAILURE() << "no check for this family";
    }
}

// A NULL value gives a NULL buffer and nothing else, except in the cells that refuse every value.
void ExpectNullWork(Family in_family, TDWType in_target, ISqlToCConverter& io_converter,
                    TestCell& io_source) {
    io_source.data->SetNull(true);
    TestBuffer buffer(CCode(in_target), 64);
    buffer.value.GetMetadata().SetTDWType(in_target);
    buffer.value.SetConvertedLength(-7);
    const AutoPtr<ConversionResult> result = io_converter.Convert(*io_source.data, buffer.value);
    EXPECT_TRUE(buffer.GuardIntact(0));
    if (in_family == Family::NumberToMultiField) {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_INTERVAL_FIELD_OVERFLOW);
        EXPECT_FALSE(buffer.value.IsNull());
    } else if (in_family == Family::MultiFieldToNumber) {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_INVALID_MULTI_FIELD_INTERVAL);
        EXPECT_EQ(buffer.value.GetConvertedLength(), FixedSize(in_target));
    } else {
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(buffer.value.IsNull());
        // Interval-to-number converters state the C type's size before they look at the value.
        EXPECT_EQ(buffer.value.GetConvertedLength(),
                  in_family == Family::IntervalToNumber ? FixedSize(in_target) : -7);
    }
}

// Reads the table itself, for what the lookups cannot show: which cells share a creator.
class TableView : public SqlConverterFactory {
public:
    using SqlConverterFactory::GetSqlToCCreator;
};

class SqlConverterFactorySqlToCMatrixRecordingListener : public IWarningListener {
public:
    void PostWarning(DiagState in_state, int32_t, const orvex_wstring&, int64_t, int32_t) override {
        warnings.push_back(in_state);
    }
    std::vector<DiagState> warnings;
};

int32_t SqlConverterFactorySqlToCMatrixCodeOf(const AutoPtr<ConversionResult>& in_result) {
    return in_result ? in_result->GetResultCode() : -1;
}

std::string SqlStateOf(DiagState in_state) {
    for (const DiagStateSQLState& entry : kSupportDiagStates) {
        if (entry.state == in_state) {
            return entry.sqlState;
        }
    }
    return "?";
}

class SqlToCMatrix : public testing::Test {
protected:
    // The application's narrow encoding is UTF-8; the database's narrow text is UTF-8 too and its
    // wide text, like the driver manager's, UTF-16LE: the common setting on Linux.
    SqlToCMatrix() : m_encodings(ENC_UTF8, ENC_UTF16_LE, ENC_UTF16_LE) {}

    void SetUp() override { ASSERT_EQ(orvex_wstring::GetAnsiEncoding(), ENC_UTF8); }

    // The line of each pair the table names.
    std::vector<std::vector<const Line*>> ExpectedCells() {
        std::vector<std::vector<const Line*>> cells(
            SqlConverterFactory::TYPE_COUNT, std::vector<const Line*>(SqlConverterFactory::TYPE_COUNT));
        for (const Line& line : m_lines) {
            for (TDWType source : line.sources) {
                for (TDWType target : line.targets) {
                    EXPECT_EQ(cells[source][target], nullptr) << "a pair named twice";
                    cells[source][target] = &line;
                }
            }
        }
        return cells;
    }

    EncodingScope m_encodings;
    std::vector<Line> m_lines = [] {
        std::vector<Line> lines = ExpectedLines();
        for (Line& line : IntervalNumberLines()) {
            lines.push_back(std::move(line));
        }
        return lines;
    }();
    SqlConverterFactory m_factory;
    SqlConverterFactorySqlToCMatrixRecordingListener m_listener;
};

TEST_F(SqlToCMatrix, EveryPairIsFilledExactlyWhenTheTableNamesItWithAConverterOfItsFamily) {
    const auto expected = ExpectedCells();
    int named = 0;
    for (int s = 0; s < SqlConverterFactory::TYPE_COUNT; ++s) {
        for (int t = 0; t < SqlConverterFactory::TYPE_COUNT; ++t) {
            const TDWType source = static_cast<TDWType>(s);
            const TDWType target = static_cast<TDWType>(t);
            const Line* line = expected[s][t];
            named += line != nullptr ? 1 : 0;
            if (target == TDW_SQL_C_DEFAULT) {
                // Never looked up: the lookup resolves it first (below).
                EXPECT_EQ(line, nullptr);
                continue;
            }
            SCOPED_TRACE(Narrow(GetTDWTypeName(source)) + " -> " + Narrow(GetTDWTypeName(target)));
            // A C type as a source stands on a SQL cell whose description names it.
            TestCell cell = SourceCell(TypeConversionInfo::IsSqlTDWType(source) ? source : TDW_SQL_SINTEGER);
            cell.metadata->SetTDWType(source);
            // The creators read the buffer's real description; a pair without one is only looked up.
            SqlCData probe(line != nullptr ? CCode(target) : SQL_C_CHAR);
            probe.GetMetadata().SetTDWType(target);
            if (line == nullptr) {
                try {
                    m_factory.CreateSqlToCConverter(*cell.data, probe.GetMetadata(), &m_listener);
                    ADD_FAILURE() << "a converter for a pair the table leaves empty";
                } catch (const InvalidTypeConversionException& e) {
                    ExpectError(e, "DataConvAlgorithmNotSupported",
                                {Narrow(GetTDWTypeName(source)), Narrow(GetTDWTypeName(target))});
                }
                continue;
            }
            AutoPtr<ISqlToCConverter> converter =
                m_factory.CreateSqlToCConverter(*cell.data, probe.GetMetadata(), &m_listener);
            ASSERT_NE(converter, nullptr);
            ExpectFamilyWork(line->family, source, target, *converter, cell);
            ExpectNullWork(line->family, target, *converter, cell);
        }
    }
    EXPECT_EQ(named, 977);
    EXPECT_TRUE(m_listener.warnings.empty());
}

// A buffer description no value can have (a fractional precision or an interval leading precision
// outside 0 to 9) is refused alike by every cell that fills a timestamp or interval structure (HY104),
// before the value is looked at; only the cells that refuse every value answer as they always do.
TEST_F(SqlToCMatrix, EveryCellRefusesTheSameBufferPrecisions) {
    int checked = 0;
    for (const Line& line : m_lines) {
        if (line.family == Family::NumberToMultiField) {
            continue;
        }
        for (TDWType source : line.sources) {
            for (TDWType target : line.targets) {
                const bool isTimestamp = target == TDW_SQL_C_TYPE_TIMESTAMP;
                const bool isInterval = Contains(kCDayTime, target) || Contains(kCYearMonth, target);
                if (!isTimestamp && !isInterval) {
                    continue;
                }
                SCOPED_TRACE(Narrow(GetTDWTypeName(source)) + " -> " + Narrow(GetTDWTypeName(target)));
                TestCell cell =
                    SourceCell(TypeConversionInfo::IsSqlTDWType(source) ? source : TDW_SQL_SINTEGER);
                cell.metadata->SetTDWType(source);
                FillSource(cell, source, target);
                for (const bool leading : {false, true}) {
                    if (leading && !isInterval) {
                        continue;
                    }
                    TestBuffer buffer(CCode(target), 64);
                    AutoPtr<ISqlToCConverter> converter =
                        m_factory.CreateSqlToCConverter(*cell.data, buffer.value.GetMetadata(), nullptr);
                    if (leading) {
                        buffer.value.GetMetadata().SetLength(10);
                    } else {
                        buffer.value.GetMetadata().SetPrecision(10);
                    }
                    const AutoPtr<ConversionResult> result = converter->Convert(*cell.data, buffer.value);
                    const bool hasFraction = isTimestamp || target == TDW_SQL_C_INTERVAL_SECOND ||
                                             target == TDW_SQL_C_INTERVAL_DAY_TO_SECOND ||
                                             target == TDW_SQL_C_INTERVAL_HOUR_TO_SECOND ||
                                             target == TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND;
                    if (!leading && !hasFraction) {
                        // Without seconds the precision is not used, whatever it says.
                        EXPECT_TRUE(result == nullptr ||
                                    result->GetSQLState().GetText() != std::string("HY104"));
                        continue;
                    }
                    ASSERT_NE(result, nullptr);
                    EXPECT_STREQ(result->GetSQLState().GetText(), "HY104");
                    EXPECT_TRUE(buffer.GuardIntact(0));
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// SQL_C_TINYINT, SQL_C_SHORT and SQL_C_LONG are SQL_C_UTINYINT, SQL_C_SSHORT and SQL_C_SLONG in every
// row: the same creator, so the same converter.
TEST_F(SqlToCMatrix, PlainCIntegerTypesShareTheCreatorsOfTheirSizedForms) {
    const TableView table;
    const std::pair<TDWType, TDWType> twins[] = {{TDW_SQL_C_TINYINT, TDW_SQL_C_UTINYINT},
                                                 {TDW_SQL_C_SHORT, TDW_SQL_C_SSHORT},
                                                 {TDW_SQL_C_LONG, TDW_SQL_C_SLONG}};
    for (int s = 0; s < SqlConverterFactory::TYPE_COUNT; ++s) {
        for (const auto& [plain, sized] : twins) {
            SCOPED_TRACE(Narrow(GetTDWTypeName(static_cast<TDWType>(s))) + " -> " +
                         Narrow(GetTDWTypeName(plain)));
            EXPECT_EQ(table.GetSqlToCCreator(s, plain), table.GetSqlToCCreator(s, sized));
        }
    }
}

// The plain types' values where signed and unsigned differ: a byte is unsigned, 16 and 32 bits signed.
TEST_F(SqlToCMatrix, PlainCIntegerTypesConvertLikeTheirSizedForms) {
    struct Case {
        const char* name;
        TDWType source;
        std::function<void(SqlData&)> fill;
        TDWType plain;
        TDWType sized;
        std::string stored;
        int32_t code;
    };
    const auto integer = [](int32_t in_value) {
        return [=](SqlData& io_cell) { SqlConverterFactorySqlToCMatrixPut(io_cell, in_value); };
    };
    const auto text = [](const std::string& in_text, bool in_wide) {
        return [=](SqlData& io_cell) { StoreBytes(io_cell, in_wide ? Wide(in_text) : in_text); };
    };
    const auto bytes = [](int64_t in_value, size_t in_size) {
        return std::string(reinterpret_cast<const char*>(&in_value), in_size);
    };
    const Case cases[] = {
        {"INTEGER 200 is a valid unsigned byte", TDW_SQL_SINTEGER, integer(200), TDW_SQL_C_TINYINT,
         TDW_SQL_C_UTINYINT, bytes(200, 1), -1},
        {"INTEGER -1 is below an unsigned byte", TDW_SQL_SINTEGER, integer(-1), TDW_SQL_C_TINYINT,
         TDW_SQL_C_UTINYINT, "#", CONV_NUMERIC_OUT_OF_RANGE},
        {"INTEGER -5 as a signed short", TDW_SQL_SINTEGER, integer(-5), TDW_SQL_C_SHORT, TDW_SQL_C_SSHORT,
         bytes(-5, 2), -1},
        {"DECIMAL -5 as a signed long", TDW_SQL_DECIMAL,
         [](SqlData& io_cell) {
             SqlConverterFactorySqlToCMatrixPut(io_cell, TDWExactNumericType(int32_t{-5}));
         },
         TDW_SQL_C_LONG, TDW_SQL_C_SLONG, bytes(-5, 4), -1},
        {"CHAR -5 as a signed long", TDW_SQL_CHAR, text("-5", false), TDW_SQL_C_LONG, TDW_SQL_C_SLONG,
         bytes(-5, 4), -1},
        {"WCHAR -5 as a signed long", TDW_SQL_WCHAR, text("-5", true), TDW_SQL_C_LONG, TDW_SQL_C_SLONG,
         bytes(-5, 4), -1},
        {"CHAR 200 as an unsigned byte", TDW_SQL_CHAR, text("200", false), TDW_SQL_C_TINYINT,
         TDW_SQL_C_UTINYINT, bytes(200, 1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (TDWType target : {c.plain, c.sized}) {
            TestCell source = SourceCell(c.source);
            source.data->SetNull(false);
            c.fill(*source.data);
            TestBuffer buffer(CCode(target), 8);
            // The ODBC codes of the plain types describe their sized forms; the columns are asked for.
            buffer.value.GetMetadata().SetTDWType(target);
            AutoPtr<ISqlToCConverter> converter =
                m_factory.CreateSqlToCConverter(*source.data, buffer.value.GetMetadata(), &m_listener);
            const AutoPtr<ConversionResult> result = converter->Convert(*source.data, buffer.value);
            EXPECT_EQ(SqlConverterFactorySqlToCMatrixCodeOf(result), c.code);
            EXPECT_EQ(buffer.Kept(c.stored.size()), c.stored);
        }
    }
}

// SQL_C_DEFAULT is looked up in the column of the source's default C type; the character creator
// then sees the default code and takes the buffer's width from the source.
TEST_F(SqlToCMatrix, DefaultTargetsResolveToTheSourcesCTypeAndCharacterWidthFollowsTheSource) {
    struct Case {
        const char* name;
        EncodingType databaseWide;
        TDWType source;
        std::string sourceBytes;
        std::string written;
        bool copy;
    };
    const Case cases[] = {
        {"narrow text stays narrow", ENC_UTF16_LE, TDW_SQL_CHAR, "ab", "ab", true},
        {"wide text stays wide", ENC_UTF16_LE, TDW_SQL_WVARCHAR, Wide("ab"), Wide("ab"), true},
        {"wide text in another wide encoding is transcoded", ENC_UTF16_BE, TDW_SQL_WCHAR,
         std::string("\0a\0b", 4), Wide("ab"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodingScope encodings(ENC_UTF8, c.databaseWide, ENC_UTF16_LE);
        TestCell source = SourceCell(c.source);
        source.data->SetNull(false);
        StoreBytes(*source.data, c.sourceBytes);
        TestBuffer buffer(SQL_C_DEFAULT, 16);
        AutoPtr<ISqlToCConverter> converter =
            m_factory.CreateSqlToCConverter(*source.data, buffer.value.GetMetadata(), &m_listener);
        EXPECT_EQ(dynamic_cast<CharToCharCopyCvt*>(converter.get()) != nullptr, c.copy);
        EXPECT_EQ(converter->Convert(*source.data, buffer.value), nullptr);
        EXPECT_EQ(buffer.Kept(c.written.size()), c.written);
    }

    // A number's default C type is its own width and sign.
    TestCell source = SourceCell(TDW_SQL_UINTEGER);
    source.data->SetNull(false);
    SqlConverterFactorySqlToCMatrixPut<uint32_t>(*source.data, 4000000000U);
    TestBuffer buffer(SQL_C_DEFAULT, 8);
    buffer.value.GetMetadata().SetOctetLength(4);
    m_factory.CreateSqlToCConverter(*source.data, buffer.value.GetMetadata(), &m_listener)
        ->Convert(*source.data, buffer.value);
    EXPECT_EQ(buffer.Kept(4), std::string("\x00\x28\x6B\xEE", 4));
}

// Character text is copied when its encoding is the buffer's and transcoded otherwise, also for a wide
// source whose encoding happens to be the application's narrow one.
TEST_F(SqlToCMatrix, CharacterPairsCopyOnlyBetweenEqualEncodings) {
    struct Case {
        const char* name;
        EncodingType databaseNarrow;
        EncodingType databaseWide;
        TDWType source;
        TDWType target;
        bool copy;
    };
    const Case cases[] = {
        {"narrow in the application's encoding", ENC_UTF8, ENC_UTF16_LE, TDW_SQL_CHAR, TDW_SQL_C_CHAR, true},
        {"narrow in another encoding", ENC_LATIN1, ENC_UTF16_LE, TDW_SQL_CHAR, TDW_SQL_C_CHAR, false},
        {"wide into narrow", ENC_UTF8, ENC_UTF16_LE, TDW_SQL_WCHAR, TDW_SQL_C_CHAR, false},
        {"wide stored as the application's narrow encoding", ENC_UTF8, ENC_UTF8, TDW_SQL_WCHAR,
         TDW_SQL_C_CHAR, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodingScope encodings(c.databaseNarrow, c.databaseWide, ENC_UTF16_LE);
        TestCell source = SourceCell(c.source);
        source.data->SetNull(false);
        StoreBytes(*source.data, "\xC3\xA9");
        TestBuffer buffer(CCode(c.target), 16);
        AutoPtr<ISqlToCConverter> converter =
            m_factory.CreateSqlToCConverter(*source.data, buffer.value.GetMetadata(), &m_listener);
        EXPECT_EQ(dynamic_cast<CharToCharCopyCvt*>(converter.get()) != nullptr, c.copy);
        EXPECT_EQ(dynamic_cast<CharToCharTranscodeCvt*>(converter.get()) != nullptr, !c.copy);
    }
}

// The always-failing cells fail on the fetch road with their SQLSTATEs, whatever the value.
TEST_F(SqlToCMatrix, AlwaysFailingCellsReportTheirSqlStatesForEveryValue) {
    TestCell source = SourceCell(TDW_SQL_DOUBLE);
    for (const bool isNull : {false, true}) {
        for (const double value : {0.0, 1.0, -26.5}) {
            SCOPED_TRACE(isNull ? std::string("NULL") : std::to_string(value));
            source.data->SetNull(isNull);
            SqlConverterFactorySqlToCMatrixPut(*source.data, value);
            TestBuffer buffer(SQL_C_INTERVAL_DAY_TO_HOUR, 28);
            try {
                ConvertSqlDataToCData(buffer.value, *source.data, m_listener);
                ADD_FAILURE() << "converted";
            } catch (const ErrorException& e) {
                EXPECT_EQ(SqlStateOf(e.GetDiagState()), "22015");
            }
            EXPECT_TRUE(buffer.GuardIntact(0));
        }
    }

    TestCell interval = SourceCell(TDW_SQL_INTERVAL_DAY_TO_HOUR);
    for (const bool isNull : {false, true}) {
        SCOPED_TRACE(isNull ? "NULL" : "1 day");
        interval.data->SetNull(isNull);
        SqlConverterFactorySqlToCMatrixPut<uint32_t>(*interval.data, 1);
        TestBuffer buffer(SQL_C_SLONG, 4);
        try {
            ConvertSqlDataToCData(buffer.value, *interval.data, m_listener);
            ADD_FAILURE() << "converted";
        } catch (const ErrorException& e) {
            EXPECT_EQ(SqlStateOf(e.GetDiagState()), "07006");
        }
        EXPECT_EQ(buffer.value.GetConvertedLength(), 4);
    }
}

}  // namespace
}  // namespace Orvex::Support
