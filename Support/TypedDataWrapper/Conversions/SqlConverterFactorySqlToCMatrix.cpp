// The creators of the fetch road (SQL value into an application buffer); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BinaryToHexCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToCNumericCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToCNumberCreators.h"
#include "Support/TypedDataWrapper/Conversions/TimeToCTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToCTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

// A run of types that the table treats alike, as a row or a column group.
struct TypeGroup {
    const TDWType* types;
    size_t count;
};

template <size_t N>
constexpr TypeGroup Group(const TDWType (&in_types)[N]) {
    return {in_types, N};
}

// SQL sources.
constexpr TDWType kCharacter[] = {TDW_SQL_CHAR,  TDW_SQL_VARCHAR,  TDW_SQL_LONGVARCHAR,
                                  TDW_SQL_WCHAR, TDW_SQL_WVARCHAR, TDW_SQL_WLONGVARCHAR};
constexpr TDWType kBinary[] = {TDW_SQL_BINARY, TDW_SQL_VARBINARY, TDW_SQL_LONGVARBINARY};
constexpr TDWType kBit[] = {TDW_SQL_BIT};
constexpr TDWType kExact[] = {TDW_SQL_NUMERIC, TDW_SQL_DECIMAL};
constexpr TDWType kInteger[] = {TDW_SQL_STINYINT, TDW_SQL_UTINYINT, TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT,
                                TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,   TDW_SQL_UBIGINT};
constexpr TDWType kApprox[] = {TDW_SQL_REAL, TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
// BIT and every number: the sources that meet the C numbers and the C intervals.
constexpr TDWType kBitAndNumbers[] = {
    TDW_SQL_BIT,       TDW_SQL_NUMERIC,   TDW_SQL_DECIMAL,  TDW_SQL_STINYINT, TDW_SQL_UTINYINT,
    TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT, TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,
    TDW_SQL_UBIGINT,   TDW_SQL_REAL,      TDW_SQL_FLOAT,    TDW_SQL_DOUBLE};
constexpr TDWType kDate[] = {TDW_SQL_TYPE_DATE};
constexpr TDWType kTime[] = {TDW_SQL_TYPE_TIME};
constexpr TDWType kTimestamp[] = {TDW_SQL_TYPE_TIMESTAMP};
constexpr TDWType kGuid[] = {TDW_SQL_GUID};
// Every source that the system holds as a fixed-size value other than BIT, whose one byte has its
// own binary converter.
constexpr TDWType kFixedImage[] = {
    TDW_SQL_NUMERIC,
    TDW_SQL_DECIMAL,
    TDW_SQL_STINYINT,
    TDW_SQL_UTINYINT,
    TDW_SQL_SSMALLINT,
    TDW_SQL_USMALLINT,
    TDW_SQL_SINTEGER,
    TDW_SQL_UINTEGER,
    TDW_SQL_SBIGINT,
    TDW_SQL_UBIGINT,
    TDW_SQL_REAL,
    TDW_SQL_FLOAT,
    TDW_SQL_DOUBLE,
    TDW_SQL_TYPE_DATE,
    TDW_SQL_TYPE_TIME,
    TDW_SQL_TYPE_TIMESTAMP,
    TDW_SQL_INTERVAL_DAY,
    TDW_SQL_INTERVAL_DAY_TO_HOUR,
    TDW_SQL_INTERVAL_DAY_TO_MINUTE,
    TDW_SQL_INTERVAL_DAY_TO_SECOND,
    TDW_SQL_INTERVAL_HOUR,
    TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
    TDW_SQL_INTERVAL_HOUR_TO_SECOND,
    TDW_SQL_INTERVAL_MINUTE,
    TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
    TDW_SQL_INTERVAL_MONTH,
    TDW_SQL_INTERVAL_SECOND,
    TDW_SQL_INTERVAL_YEAR,
    TDW_SQL_INTERVAL_YEAR_TO_MONTH,
    TDW_SQL_GUID,
};

// C targets.
constexpr TDWType kCText[] = {TDW_SQL_C_CHAR, TDW_SQL_C_WCHAR};
constexpr TDWType kCBinary[] = {TDW_SQL_C_BINARY};
constexpr TDWType kCNumeric[] = {TDW_SQL_C_NUMERIC};
constexpr TDWType kCDate[] = {TDW_SQL_C_TYPE_DATE};
constexpr TDWType kCTime[] = {TDW_SQL_C_TYPE_TIME};
constexpr TDWType kCTimestamp[] = {TDW_SQL_C_TYPE_TIMESTAMP};
constexpr TDWType kCGuid[] = {TDW_SQL_C_GUID};
// Every target that text is read into as a number.
constexpr TDWType kCNumbers[] = {TDW_SQL_C_BIT,     TDW_SQL_C_NUMERIC, TDW_SQL_C_STINYINT, TDW_SQL_C_UTINYINT,
                                 TDW_SQL_C_TINYINT, TDW_SQL_C_SBIGINT, TDW_SQL_C_UBIGINT,  TDW_SQL_C_SSHORT,
                                 TDW_SQL_C_USHORT,  TDW_SQL_C_SHORT,   TDW_SQL_C_SLONG,    TDW_SQL_C_ULONG,
                                 TDW_SQL_C_LONG,    TDW_SQL_C_FLOAT,   TDW_SQL_C_DOUBLE};
constexpr TDWType kCDatetimeGuid[] = {TDW_SQL_C_TYPE_DATE, TDW_SQL_C_TYPE_TIME, TDW_SQL_C_TYPE_TIMESTAMP,
                                      TDW_SQL_C_GUID};
// BIT, the eleven integers and the two approximates: the targets of the number-to-number rules.
constexpr TDWType kCBitAndScalars[] = {
    TDW_SQL_C_BIT,     TDW_SQL_C_STINYINT, TDW_SQL_C_UTINYINT, TDW_SQL_C_TINYINT, TDW_SQL_C_SBIGINT,
    TDW_SQL_C_UBIGINT, TDW_SQL_C_SSHORT,   TDW_SQL_C_USHORT,   TDW_SQL_C_SHORT,   TDW_SQL_C_SLONG,
    TDW_SQL_C_ULONG,   TDW_SQL_C_LONG,     TDW_SQL_C_FLOAT,    TDW_SQL_C_DOUBLE};
constexpr TDWType kCMultiFieldIntervals[] = {
    TDW_SQL_C_INTERVAL_DAY_TO_HOUR,    TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,  TDW_SQL_C_INTERVAL_DAY_TO_SECOND,
    TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND,
    TDW_SQL_C_INTERVAL_YEAR_TO_MONTH};
constexpr TDWType kCIntervals[] = {TDW_SQL_C_INTERVAL_DAY,
                                   TDW_SQL_C_INTERVAL_DAY_TO_HOUR,
                                   TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,
                                   TDW_SQL_C_INTERVAL_DAY_TO_SECOND,
                                   TDW_SQL_C_INTERVAL_HOUR,
                                   TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE,
                                   TDW_SQL_C_INTERVAL_HOUR_TO_SECOND,
                                   TDW_SQL_C_INTERVAL_MINUTE,
                                   TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND,
                                   TDW_SQL_C_INTERVAL_MONTH,
                                   TDW_SQL_C_INTERVAL_SECOND,
                                   TDW_SQL_C_INTERVAL_YEAR,
                                   TDW_SQL_C_INTERVAL_YEAR_TO_MONTH};

// The creator of one cell of a row; most rows make one class whatever the pair.
using Picker = SqlToCConverterCreator (*)(TDWType in_source, TDWType in_target);

template <SqlToCConverterCreator Creator>
SqlToCConverterCreator Use(TDWType, TDWType) {
    return Creator;
}

template <class Cvt>
SqlToCConverterCreator Always(TDWType, TDWType) {
    return &MakeSqlToCConverter<Cvt>;
}

// For the families whose text writer is chosen by the buffer: byte for byte into SQL_C_CHAR, in the
// driver manager's wide code units into SQL_C_WCHAR.
template <class Narrow, class Wide>
SqlToCConverterCreator ByTextTarget(TDWType, TDWType in_target) {
    return in_target == TDW_SQL_C_WCHAR ? &MakeSqlToCConverter<Wide> : &MakeSqlToCConverter<Narrow>;
}

bool IsWideCharacter(TDWType in_type) {
    return in_type == TDW_SQL_WCHAR || in_type == TDW_SQL_WVARCHAR || in_type == TDW_SQL_WLONGVARCHAR;
}

template <CharToNumTarget Target, bool Wide>
constexpr SqlToCConverterCreator kTextToNumber = &MakeSqlToCConverter<CharToNumCvt<Target, Wide>>;

// SQL_C_TINYINT, SQL_C_SHORT and SQL_C_LONG read text as the unsigned byte and the signed 16- and 32-bit
// integers do.
template <bool Wide>
SqlToCConverterCreator CharToNumber(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_BIT:
        return kTextToNumber<CharToNumTarget::Bit, Wide>;
    case TDW_SQL_C_NUMERIC:
        return kTextToNumber<CharToNumTarget::Exact, Wide>;
    case TDW_SQL_C_FLOAT:
        return kTextToNumber<CharToNumTarget::Real, Wide>;
    case TDW_SQL_C_DOUBLE:
        return kTextToNumber<CharToNumTarget::Double, Wide>;
    case TDW_SQL_C_STINYINT:
        return kTextToNumber<CharToNumTarget::Int8, Wide>;
    case TDW_SQL_C_UTINYINT:
    case TDW_SQL_C_TINYINT:
        return kTextToNumber<CharToNumTarget::UInt8, Wide>;
    case TDW_SQL_C_SSHORT:
    case TDW_SQL_C_SHORT:
        return kTextToNumber<CharToNumTarget::Int16, Wide>;
    case TDW_SQL_C_USHORT:
        return kTextToNumber<CharToNumTarget::UInt16, Wide>;
    case TDW_SQL_C_SLONG:
    case TDW_SQL_C_LONG:
        return kTextToNumber<CharToNumTarget::Int32, Wide>;
    case TDW_SQL_C_ULONG:
        return kTextToNumber<CharToNumTarget::UInt32, Wide>;
    case TDW_SQL_C_SBIGINT:
        return kTextToNumber<CharToNumTarget::Int64, Wide>;
    case TDW_SQL_C_UBIGINT:
        return kTextToNumber<CharToNumTarget::UInt64, Wide>;
    default:
        return nullptr;
    }
}

SqlToCConverterCreator PickCharToNumber(TDWType in_source, TDWType in_target) {
    return IsWideCharacter(in_source) ? CharToNumber<true>(in_target) : CharToNumber<false>(in_target);
}

template <bool Wide>
SqlToCConverterCreator CharToDatetime(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_TYPE_DATE:
        return &MakeSqlToCConverter<CharToDatetimeCvt<DatetimeTextTarget::kDate, Wide>>;
    case TDW_SQL_C_TYPE_TIME:
        return &MakeSqlToCConverter<CharToDatetimeCvt<DatetimeTextTarget::kTime, Wide>>;
    case TDW_SQL_C_TYPE_TIMESTAMP:
        return &MakeSqlToCConverter<CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, Wide>>;
    case TDW_SQL_C_GUID:
        return &MakeSqlToCConverter<CharToDatetimeCvt<DatetimeTextTarget::kGuid, Wide>>;
    default:
        return nullptr;
    }
}

SqlToCConverterCreator PickCharToDatetime(TDWType in_source, TDWType in_target) {
    return IsWideCharacter(in_source) ? CharToDatetime<true>(in_target) : CharToDatetime<false>(in_target);
}

SqlToCConverterCreator PickNumberToNumber(TDWType in_source, TDWType in_target) {
    switch (in_source) {
    case TDW_SQL_BIT:
        // A BIT into SQL_C_BIT is the one-byte copy that an unsigned byte gets: the value is 0 or 1.
        return GetNumberToCNumberCreator<uint8_t>(in_target == TDW_SQL_C_BIT ? TDW_SQL_C_UTINYINT
                                                                             : in_target);
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return GetNumberToCNumberCreator<TDWExactNumericType>(in_target);
    case TDW_SQL_STINYINT:
        return GetNumberToCNumberCreator<int8_t>(in_target);
    case TDW_SQL_UTINYINT:
        return GetNumberToCNumberCreator<uint8_t>(in_target);
    case TDW_SQL_SSMALLINT:
        return GetNumberToCNumberCreator<int16_t>(in_target);
    case TDW_SQL_USMALLINT:
        return GetNumberToCNumberCreator<uint16_t>(in_target);
    case TDW_SQL_SINTEGER:
        return GetNumberToCNumberCreator<int32_t>(in_target);
    case TDW_SQL_UINTEGER:
        return GetNumberToCNumberCreator<uint32_t>(in_target);
    case TDW_SQL_SBIGINT:
        return GetNumberToCNumberCreator<int64_t>(in_target);
    case TDW_SQL_UBIGINT:
        return GetNumberToCNumberCreator<uint64_t>(in_target);
    case TDW_SQL_REAL:
        return GetNumberToCNumberCreator<float>(in_target);
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return GetNumberToCNumberCreator<double>(in_target);
    default:
        return nullptr;
    }
}

template <class S>
SqlToCConverterCreator IntegerText(TDWType in_target) {
    return ByTextTarget<NumToCharCvt<S, TextVariant::Direct>, NumToCharCvt<S, TextVariant::Transcoding>>(
        TDW_SQL_NOTYPE, in_target);
}

SqlToCConverterCreator PickIntegerToText(TDWType in_source, TDWType in_target) {
    switch (in_source) {
    case TDW_SQL_STINYINT:
        return IntegerText<int8_t>(in_target);
    case TDW_SQL_UTINYINT:
        return IntegerText<uint8_t>(in_target);
    case TDW_SQL_SSMALLINT:
        return IntegerText<int16_t>(in_target);
    case TDW_SQL_USMALLINT:
        return IntegerText<uint16_t>(in_target);
    case TDW_SQL_SINTEGER:
        return IntegerText<int32_t>(in_target);
    case TDW_SQL_UINTEGER:
        return IntegerText<uint32_t>(in_target);
    case TDW_SQL_SBIGINT:
        return IntegerText<int64_t>(in_target);
    case TDW_SQL_UBIGINT:
        return IntegerText<uint64_t>(in_target);
    default:
        return nullptr;
    }
}

SqlToCConverterCreator PickApproxToText(TDWType in_source, TDWType in_target) {
    if (in_source == TDW_SQL_REAL) {
        return ByTextTarget<ApproxToCharCvt<float, false>, ApproxToCharCvt<float, true>>(in_source,
                                                                                         in_target);
    }
    return ByTextTarget<ApproxToCharCvt<double, false>, ApproxToCharCvt<double, true>>(in_source, in_target);
}

// One line per group of cells: every source of the row with every target of the column group.
struct Row {
    TypeGroup sources;
    TypeGroup targets;
    Picker picker;
};

constexpr Row kRows[] = {
    // Character sources.
    {Group(kCharacter), Group(kCText), &Use<&CreateCharToCharSqlToCConverter>},
    {Group(kCharacter), Group(kCBinary), &Always<CharToBinaryCvt>},
    {Group(kCharacter), Group(kCNumbers), &PickCharToNumber},
    {Group(kCharacter), Group(kCDatetimeGuid), &PickCharToDatetime},
    {Group(kCharacter), Group(kCIntervals), &Always<CharToCIntervalCvt>},
    // Binary sources.
    {Group(kBinary), Group(kCText), &Always<BinaryToHexCvt>},
    {Group(kBinary), Group(kCBinary), &Always<CharToCharCopyCvt>},
    // BIT and the numbers.
    {Group(kBit), Group(kCText), &ByTextTarget<BitToTextCvt<false>, BitToTextCvt<true>>},
    {Group(kBit), Group(kCBinary), &Always<BitToBinaryCvt>},
    {Group(kBit), Group(kCNumeric), &Always<BitToCNumericCvt>},
    {Group(kExact), Group(kCText), &ByTextTarget<ExactToCharCvt, ExactToWCharCvt>},
    {Group(kInteger), Group(kCText), &PickIntegerToText},
    {Group(kApprox), Group(kCText), &PickApproxToText},
    {Group(kBitAndNumbers), Group(kCBitAndScalars), &PickNumberToNumber},
    {Group(kBitAndNumbers), Group(kCMultiFieldIntervals), &Always<NumToMultiFieldIntervalCvt>},
    // Dates and times.
    {Group(kDate), Group(kCText), &ByTextTarget<DateToTextCvt<false>, DateToTextCvt<true>>},
    {Group(kDate), Group(kCDate), &Always<DateToDateCvt>},
    {Group(kDate), Group(kCTimestamp), &Always<DateToCTimestampCvt>},
    {Group(kTime), Group(kCText), &ByTextTarget<TimeToTextCvt<false>, TimeToTextCvt<true>>},
    {Group(kTime), Group(kCTime), &Always<TimeToCTimeCvt>},
    {Group(kTime), Group(kCTimestamp), &Always<TimeToCTimestampCvt>},
    {Group(kTimestamp), Group(kCText), &ByTextTarget<TimestampToTextCvt<false>, TimestampToTextCvt<true>>},
    {Group(kTimestamp), Group(kCDate), &Always<TimestampToCDateCvt>},
    {Group(kTimestamp), Group(kCTime), &Always<TimestampToCTimeCvt>},
    {Group(kTimestamp), Group(kCTimestamp), &Always<TimestampToCTimestampCvt>},
    // GUID.
    {Group(kGuid), Group(kCText), &ByTextTarget<GuidToTextCvt<false>, GuidToTextCvt<true>>},
    {Group(kGuid), Group(kCGuid), &Always<GuidCopyCvt>},
    // Every fixed-size value as its image.
    {Group(kFixedImage), Group(kCBinary), &Always<FixedToBinaryCvt>},
};

}  // namespace

void SqlConverterFactory::InitSqlToCMatrix() {
    for (const Row& row : kRows) {
        for (size_t s = 0; s < row.sources.count; ++s) {
            for (size_t t = 0; t < row.targets.count; ++t) {
                const TDWType source = row.sources.types[s];
                const TDWType target = row.targets.types[t];
                const SqlToCConverterCreator creator = row.picker(source, target);
                if (creator != nullptr) {
                    SetSqlToCCreator(source, target, creator);
                }
            }
        }
    }
}

}  // namespace Orvex::Support
