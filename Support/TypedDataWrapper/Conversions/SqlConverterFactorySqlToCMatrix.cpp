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
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/IntegerTextTarget.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToCIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToCIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCNumericCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToCNumberCreators.h"
#include "Support/TypedDataWrapper/Conversions/TDWTypeGroups.h"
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

using namespace TDWTypeGroups;

// SQL sources.
constexpr TDWType kSqlConverterFactorySqlToCMatrixInteger[] = {
    TDW_SQL_STINYINT, TDW_SQL_UTINYINT, TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT,
    TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,   TDW_SQL_UBIGINT};
constexpr TDWType kApprox[] = {TDW_SQL_REAL, TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
constexpr TDWType kNumbers[] = {TDW_SQL_NUMERIC,   TDW_SQL_DECIMAL,   TDW_SQL_STINYINT, TDW_SQL_UTINYINT,
                                TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT, TDW_SQL_SINTEGER, TDW_SQL_UINTEGER,
                                TDW_SQL_SBIGINT,   TDW_SQL_UBIGINT,   TDW_SQL_REAL,     TDW_SQL_FLOAT,
                                TDW_SQL_DOUBLE};
// BIT and every number: the sources that meet the C numbers and the C intervals.
constexpr TDWType kBitAndNumbers[] = {
    TDW_SQL_BIT,       TDW_SQL_NUMERIC,   TDW_SQL_DECIMAL,  TDW_SQL_STINYINT, TDW_SQL_UTINYINT,
    TDW_SQL_SSMALLINT, TDW_SQL_USMALLINT, TDW_SQL_SINTEGER, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT,
    TDW_SQL_UBIGINT,   TDW_SQL_REAL,      TDW_SQL_FLOAT,    TDW_SQL_DOUBLE};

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
constexpr TDWType kCNumericAndIntegers[] = {TDW_SQL_C_NUMERIC, TDW_SQL_C_STINYINT, TDW_SQL_C_UTINYINT,
                                            TDW_SQL_C_TINYINT, TDW_SQL_C_SBIGINT,  TDW_SQL_C_UBIGINT,
                                            TDW_SQL_C_SSHORT,  TDW_SQL_C_USHORT,   TDW_SQL_C_SHORT,
                                            TDW_SQL_C_SLONG,   TDW_SQL_C_ULONG,    TDW_SQL_C_LONG};
constexpr TDWType kCSingleFieldIntervals[] = {TDW_SQL_C_INTERVAL_DAY,    TDW_SQL_C_INTERVAL_HOUR,
                                              TDW_SQL_C_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MONTH,
                                              TDW_SQL_C_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_YEAR};
constexpr TDWType kCDayTimeInterval[] = {TDW_SQL_C_INTERVAL_DAY,
                                         TDW_SQL_C_INTERVAL_DAY_TO_HOUR,
                                         TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,
                                         TDW_SQL_C_INTERVAL_DAY_TO_SECOND,
                                         TDW_SQL_C_INTERVAL_HOUR,
                                         TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE,
                                         TDW_SQL_C_INTERVAL_HOUR_TO_SECOND,
                                         TDW_SQL_C_INTERVAL_MINUTE,
                                         TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND,
                                         TDW_SQL_C_INTERVAL_SECOND};
constexpr TDWType kCMultiFieldIntervals[] = {
    TDW_SQL_C_INTERVAL_DAY_TO_HOUR,    TDW_SQL_C_INTERVAL_DAY_TO_MINUTE,  TDW_SQL_C_INTERVAL_DAY_TO_SECOND,
    TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND,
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
    return TypeGroup(kWideCharacter).Contains(in_type);
}

template <class Cvt>
constexpr SqlToCConverterCreator kMake = &MakeSqlToCConverter<Cvt>;

template <bool Wide>
SqlToCConverterCreator CharToNumber(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_BIT:
        return kMake<CharToNumCvt<CharToNumTarget::Bit, Wide>>;
    case TDW_SQL_C_NUMERIC:
        return kMake<CharToNumCvt<CharToNumTarget::Exact, Wide>>;
    case TDW_SQL_C_FLOAT:
        return kMake<CharToNumCvt<CharToNumTarget::Real, Wide>>;
    case TDW_SQL_C_DOUBLE:
        return kMake<CharToNumCvt<CharToNumTarget::Double, Wide>>;
    default:
        return VisitCIntegerKind<SqlToCConverterCreator>(in_target, [](auto in_kind) {
            return kMake<CharToNumCvt<IntegerTextTarget<decltype(in_kind)>(), Wide>>;
        });
    }
}

SqlToCConverterCreator PickCharToNumber(TDWType in_source, TDWType in_target) {
    return IsWideCharacter(in_source) ? CharToNumber<true>(in_target) : CharToNumber<false>(in_target);
}

template <bool Wide>
SqlToCConverterCreator CharToDatetime(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_C_TYPE_DATE:
        return kMake<CharToDatetimeCvt<DatetimeTextTarget::kDate, Wide>>;
    case TDW_SQL_C_TYPE_TIME:
        return kMake<CharToDatetimeCvt<DatetimeTextTarget::kTime, Wide>>;
    case TDW_SQL_C_TYPE_TIMESTAMP:
        return kMake<CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, Wide>>;
    case TDW_SQL_C_GUID:
        return kMake<CharToDatetimeCvt<DatetimeTextTarget::kGuid, Wide>>;
    default:
        return nullptr;
    }
}

SqlToCConverterCreator PickCharToDatetime(TDWType in_source, TDWType in_target) {
    return IsWideCharacter(in_source) ? CharToDatetime<true>(in_target) : CharToDatetime<false>(in_target);
}

// Calls in_action with a value of the C++ type that holds a BIT or number source (BIT is its unsigned
// byte); null for other types.
template <class Action>
SqlToCConverterCreator VisitNumberKind(TDWType in_source, Action&& in_action) {
    switch (in_source) {
    case TDW_SQL_BIT:
        return in_action(uint8_t{});
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return in_action(TDWExactNumericType{});
    case TDW_SQL_REAL:
        return in_action(float{});
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return in_action(double{});
    default:
        return VisitSqlIntegerKind<SqlToCConverterCreator>(in_source, in_action);
    }
}

SqlToCConverterCreator PickNumberToNumber(TDWType in_source, TDWType in_target) {
    // A BIT into SQL_C_BIT is the one-byte copy that an unsigned byte gets: the value is 0 or 1.
    const TDWType target =
        in_source == TDW_SQL_BIT && in_target == TDW_SQL_C_BIT ? TDW_SQL_C_UTINYINT : in_target;
    return VisitNumberKind(
        in_source, [target](auto in_kind) { return GetNumberToCNumberCreator<decltype(in_kind)>(target); });
}

SqlToCConverterCreator PickNumberToCNumeric(TDWType in_source, TDWType) {
    return VisitNumberKind(in_source,
                           [](auto in_kind) { return kMake<NumToCNumericCvt<decltype(in_kind)>>; });
}

// One class per source serves the six single-field targets; it reads the kind from the buffer.
SqlToCConverterCreator PickNumberToCInterval(TDWType in_source, TDWType) {
    return VisitNumberKind(in_source,
                           [](auto in_kind) { return kMake<NumToCIntervalCvt<decltype(in_kind)>>; });
}

SqlToCConverterCreator PickIntegerToText(TDWType in_source, TDWType in_target) {
    return VisitSqlIntegerKind<SqlToCConverterCreator>(in_source, [in_target](auto in_kind) {
        using S = decltype(in_kind);
        return ByTextTarget<NumToCharCvt<S, TextVariant::Direct>, NumToCharCvt<S, TextVariant::Transcoding>>(
            TDW_SQL_NOTYPE, in_target);
    });
}

SqlToCConverterCreator PickApproxToText(TDWType in_source, TDWType in_target) {
    if (in_source == TDW_SQL_REAL) {
        return ByTextTarget<ApproxToCharCvt<float, false>, ApproxToCharCvt<float, true>>(in_source,
                                                                                         in_target);
    }
    return ByTextTarget<ApproxToCharCvt<double, false>, ApproxToCharCvt<double, true>>(in_source, in_target);
}

// The interval kind comes from the source's description: one class per C number type.
SqlToCConverterCreator PickIntervalToNumber(TDWType, TDWType in_target) {
    if (in_target == TDW_SQL_C_NUMERIC) {
        return kMake<IntervalToNumCvt<TDWExactNumericType>>;
    }
    return VisitCIntegerKind<SqlToCConverterCreator>(
        in_target, [](auto in_kind) { return kMake<IntervalToNumCvt<decltype(in_kind)>>; });
}

// One line per group of cells: every source of the row with every target of the column group.
struct SqlConverterFactorySqlToCMatrixRow {
    TypeGroup sources;
    TypeGroup targets;
    Picker picker;
};

// In the order of the sources, as the table's description gives them.
constexpr SqlConverterFactorySqlToCMatrixRow kSqlConverterFactorySqlToCMatrixRows[] = {
    // Character: copied or transcoded into text, read as anything it can spell.
    {kCharacter, kCText, &Use<&CreateCharToCharSqlToCConverter>},
    {kCharacter, kCBinary, &Always<CharToBinaryCvt>},
    {kCharacter, kCNumbers, &PickCharToNumber},
    {kCharacter, kCDatetimeGuid, &PickCharToDatetime},
    {kCharacter, kCDayTimeInterval, &Always<CharToCIntervalCvt>},
    {kCharacter, kCYearMonthInterval, &Always<CharToCIntervalCvt>},
    // BIT: its own text, image and numeric structure; a number everywhere else.
    {kBit, kCText, &ByTextTarget<BitToTextCvt<false>, BitToTextCvt<true>>},
    {kBit, kCBinary, &Always<BitToBinaryCvt>},
    {kBit, kCNumeric, &Always<BitToCNumericCvt>},
    // Binary: hexadecimal text, or the bytes.
    {kBinary, kCText, &Always<BinaryToHexCvt>},
    {kBinary, kCBinary, &Always<CharToCharCopyCvt>},
    // The numbers.
    {kExact, kCText, &ByTextTarget<ExactToCharCvt, ExactToWCharCvt>},
    {kSqlConverterFactorySqlToCMatrixInteger, kCText, &PickIntegerToText},
    {kApprox, kCText, &PickApproxToText},
    {kNumbers, kCNumeric, &PickNumberToCNumeric},
    {kBitAndNumbers, kCBitAndScalars, &PickNumberToNumber},
    {kBitAndNumbers, kCSingleFieldIntervals, &PickNumberToCInterval},
    // No number fills more than one field, so these refuse every value.
    {kBitAndNumbers, kCMultiFieldIntervals, &Always<NumToMultiFieldIntervalCvt>},
    // Dates and times.
    {kDate, kCText, &ByTextTarget<DateToTextCvt<false>, DateToTextCvt<true>>},
    {kDate, kCDate, &Always<DateToDateCvt>},
    {kDate, kCTimestamp, &Always<DateToCTimestampCvt>},
    {kTime, kCText, &ByTextTarget<TimeToTextCvt<false>, TimeToTextCvt<true>>},
    {kTime, kCTime, &Always<TimeToCTimeCvt>},
    {kTime, kCTimestamp, &Always<TimeToCTimestampCvt>},
    {kTimestamp, kCText, &ByTextTarget<TimestampToTextCvt<false>, TimestampToTextCvt<true>>},
    {kTimestamp, kCDate, &Always<TimestampToCDateCvt>},
    {kTimestamp, kCTime, &Always<TimestampToCTimeCvt>},
    {kTimestamp, kCTimestamp, &Always<TimestampToCTimestampCvt>},
    // Intervals: text, numbers (the multi-field kinds refuse every value) and intervals of their group.
    {kDayTimeInterval, kCText, &Always<IntervalToCharCvt>},
    {kYearMonthInterval, kCText, &Always<IntervalToCharCvt>},
    {kDayTimeInterval, kCNumericAndIntegers, &PickIntervalToNumber},
    {kYearMonthInterval, kCNumericAndIntegers, &PickIntervalToNumber},
    {kDayTimeInterval, kCDayTimeInterval, &Always<IntervalToCIntervalCvt>},
    {kYearMonthInterval, kCYearMonthInterval, &Always<IntervalToCIntervalCvt>},
    // GUID.
    {kGuid, kCText, &ByTextTarget<GuidToTextCvt<false>, GuidToTextCvt<true>>},
    {kGuid, kCGuid, &Always<GuidCopyCvt>},
    // Every fixed-size value but BIT, whose one byte has a converter of its own, as its image.
    {kNumbers, kCBinary, &Always<FixedToBinaryCvt>},
    {kDate, kCBinary, &Always<FixedToBinaryCvt>},
    {kTime, kCBinary, &Always<FixedToBinaryCvt>},
    {kTimestamp, kCBinary, &Always<FixedToBinaryCvt>},
    {kDayTimeInterval, kCBinary, &Always<FixedToBinaryCvt>},
    {kYearMonthInterval, kCBinary, &Always<FixedToBinaryCvt>},
    {kGuid, kCBinary, &Always<FixedToBinaryCvt>},
};

constexpr size_t CountCells() {
    size_t count = 0;
    for (const SqlConverterFactorySqlToCMatrixRow& row : kSqlConverterFactorySqlToCMatrixRows) {
        count += row.sources.size() * row.targets.size();
    }
    return count;
}
static_assert(CountCells() == 977, "every SQL type's row filled with the C targets it converts to");

}  // namespace

void SqlConverterFactory::InitSqlToCMatrix() {
    for (const SqlConverterFactorySqlToCMatrixRow& row : kSqlConverterFactorySqlToCMatrixRows) {
        for (const TDWType source : row.sources) {
            for (const TDWType target : row.targets) {
                const SqlToCConverterCreator creator = row.picker(source, target);
                assert(creator != nullptr);
                SetSqlToCCreator(source, target, creator);
            }
        }
    }
}

}  // namespace Orvex::Support
