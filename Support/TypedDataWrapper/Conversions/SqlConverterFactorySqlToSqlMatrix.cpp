// The creators of the engine's conversions (SQL value into SQL value); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/ApproxToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BinaryToHexCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCreators.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/ExactToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntegerTextTarget.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/TDWTypeGroups.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTextCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimestampCvt.h"

namespace Orvex::Support {
namespace {

using Creator = SqlToSqlConverterCreator;

// One creator per converter class: every cell that uses a class shares its creator.
template <class Cvt>
constexpr Creator SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE = &MakeSqlToSqlConverter<Cvt>;

using namespace TDWTypeGroups;

constexpr TDWType kReal[] = {TDW_SQL_REAL};
constexpr TDWType kDouble[] = {TDW_SQL_FLOAT, TDW_SQL_DOUBLE};
constexpr TDWType kSingleFieldInterval[] = {TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_HOUR,
                                            TDW_SQL_INTERVAL_MINUTE, TDW_SQL_INTERVAL_MONTH,
                                            TDW_SQL_INTERVAL_YEAR};
constexpr TDWType kSecondInterval[] = {TDW_SQL_INTERVAL_SECOND};
constexpr TDWType kMultiFieldInterval[] = {TDW_SQL_INTERVAL_DAY_TO_HOUR,    TDW_SQL_INTERVAL_DAY_TO_MINUTE,
                                           TDW_SQL_INTERVAL_DAY_TO_SECOND,  TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                                           TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE_TO_SECOND,
                                           TDW_SQL_INTERVAL_YEAR_TO_MONTH};

// Number types of the table whose values are held in one C++ type.
template <class T, TDWType... Types>
struct SqlConverterFactorySqlToSqlMatrixNumberKind {
    using Value = T;
    static constexpr TDWType TYPE[] = {Types...};
};

template <class... Kinds>
struct SqlConverterFactorySqlToSqlMatrixKindList {};

using SqlConverterFactorySqlToSqlMatrixIntegerKinds = SqlConverterFactorySqlToSqlMatrixKindList<
    SqlConverterFactorySqlToSqlMatrixNumberKind<int8_t, TDW_SQL_STINYINT>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<uint8_t, TDW_SQL_UTINYINT>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<int16_t, TDW_SQL_SSMALLINT>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<uint16_t, TDW_SQL_USMALLINT>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<int32_t, TDW_SQL_SINTEGER>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<uint32_t, TDW_SQL_UINTEGER>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<int64_t, TDW_SQL_SBIGINT>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<uint64_t, TDW_SQL_UBIGINT>>;
using ApproxKinds = SqlConverterFactorySqlToSqlMatrixKindList<
    SqlConverterFactorySqlToSqlMatrixNumberKind<float, TDW_SQL_REAL>,
    SqlConverterFactorySqlToSqlMatrixNumberKind<double, TDW_SQL_FLOAT, TDW_SQL_DOUBLE>>;
// BIT is one unsigned byte wherever it meets another number.
using BitKind = SqlConverterFactorySqlToSqlMatrixNumberKind<uint8_t, TDW_SQL_BIT>;
using ExactKind =
    SqlConverterFactorySqlToSqlMatrixNumberKind<TDWExactNumericType, TDW_SQL_NUMERIC, TDW_SQL_DECIMAL>;

template <class... Kinds, class Action>
void ForEachKind(SqlConverterFactorySqlToSqlMatrixKindList<Kinds...>, const Action& in_action) {
    (in_action(Kinds{}), ...);
}

// The converter between two numbers held as S and T, for the integer and approximate targets.
template <class S, class T>
constexpr Creator NumberToNumber() {
    if constexpr (std::is_same_v<S, TDWExactNumericType>) {
        return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<ExactToNumberRule<T>>>;
    } else if constexpr (std::is_integral_v<S>) {
        if constexpr (std::is_integral_v<T>) {
            return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<IntToIntRule<S, T>>>;
        } else {
            return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<WidenToApproxRule<S, T>>>;
        }
    } else if constexpr (std::is_integral_v<T>) {
        return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<ApproxToIntRule<S, T>>>;
    } else if constexpr (std::is_same_v<S, T>) {
        return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<CopyRule<T>>>;
    } else if constexpr (sizeof(S) < sizeof(T)) {
        return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<WidenToApproxRule<S, T>>>;
    } else {
        return SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<DoubleToSingleRule>>;
    }
}

// The targets that every number row shares: the integer, approximate and interval types.
template <class Kind, class Fill>
void FillNumberTargets(const Fill& fill) {
    using S = typename Kind::Value;
    const auto toNumber = [&fill](auto in_target) {
        using Target = decltype(in_target);
        fill(Kind::TYPE, Target::TYPE, NumberToNumber<S, typename Target::Value>());
    };
    ForEachKind(SqlConverterFactorySqlToSqlMatrixIntegerKinds{}, toNumber);
    ForEachKind(ApproxKinds{}, toNumber);
    fill(Kind::TYPE, kSingleFieldInterval,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToSingleFieldIntervalCvt<S>>);
    fill(Kind::TYPE, kSecondInterval,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToSecondIntervalCvt<S>>);
    fill(Kind::TYPE, kMultiFieldInterval,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToMultiFieldIntervalCvt>);
}

template <bool Wide, class Fill>
void FillTextRows(TypeGroup in_rows, const Fill& fill) {
    fill(in_rows, kCharacter, &CreateCharToCharSqlToSqlConverter);
    fill(in_rows, kBit,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToNumCvt<CharToNumTarget::Bit, Wide>>);
    fill(in_rows, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToBinaryCvt>);
    fill(in_rows, kExact,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToNumCvt<CharToNumTarget::Exact, Wide>>);
    ForEachKind(SqlConverterFactorySqlToSqlMatrixIntegerKinds{}, [&fill, in_rows](auto in_target) {
        using Kind = decltype(in_target);
        fill(in_rows, Kind::TYPE,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<
                 CharToNumCvt<IntegerTextTarget<typename Kind::Value>(), Wide>>);
    });
    fill(in_rows, kReal,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToNumCvt<CharToNumTarget::Real, Wide>>);
    fill(in_rows, kDouble,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToNumCvt<CharToNumTarget::Double, Wide>>);
    fill(in_rows, kDate,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kDate, Wide>>);
    fill(in_rows, kTime,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kTime, Wide>>);
    fill(in_rows, kTimestamp,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<
             CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, Wide>>);
    fill(in_rows, kGuid,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToDatetimeCvt<DatetimeTextTarget::kGuid, Wide>>);
    fill(in_rows, kDayTimeInterval, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToSqlIntervalCvt>);
    fill(in_rows, kYearMonthInterval, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToSqlIntervalCvt>);
}

template <class Fill>
void FillBitRow(const Fill& fill) {
    fill(kBit, kNarrowCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<BitToTextCvt<false>>);
    fill(kBit, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<BitToTextCvt<true>>);
    fill(kBit, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<BitToBinaryCvt>);
    fill(kBit, kBit,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<IntToIntRule<uint8_t, uint8_t>>>);
    fill(kBit, kExact, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<BitToExactCvt>);
    FillNumberTargets<BitKind>(fill);
}

template <class Fill>
void FillExactRows(const Fill& fill) {
    FillNumberTargets<ExactKind>(fill);
    fill(kExact, kNarrowCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<ExactToCharCvt>);
    fill(kExact, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<ExactToWCharCvt>);
    fill(kExact, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<FixedToBinaryCvt>);
    fill(kExact, kBit, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<ExactToBitRule>>);
    fill(kExact, kExact, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<ExactToExactCvt>);
}

template <class Fill>
void FillIntegerRows(const Fill& fill) {
    ForEachKind(SqlConverterFactorySqlToSqlMatrixIntegerKinds{}, [&fill](auto in_source) {
        using Kind = decltype(in_source);
        using S = typename Kind::Value;
        FillNumberTargets<Kind>(fill);
        fill(Kind::TYPE, kNarrowCharacter,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToCharCvt<S, TextVariant::Direct>>);
        fill(Kind::TYPE, kWideCharacter,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToCharCvt<S, TextVariant::Transcoding>>);
        fill(Kind::TYPE, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<FixedToBinaryCvt>);
        fill(Kind::TYPE, kBit, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<IntToBitRule<S>>>);
        fill(Kind::TYPE, kExact,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<IntToExactRule<S>>>);
    });
}

template <class Fill>
void FillApproxRows(const Fill& fill) {
    ForEachKind(ApproxKinds{}, [&fill](auto in_source) {
        using Kind = decltype(in_source);
        using S = typename Kind::Value;
        FillNumberTargets<Kind>(fill);
        fill(Kind::TYPE, kNarrowCharacter,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<ApproxToCharCvt<S, false>>);
        fill(Kind::TYPE, kWideCharacter,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<ApproxToCharCvt<S, true>>);
        fill(Kind::TYPE, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<FixedToBinaryCvt>);
        fill(Kind::TYPE, kBit, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<ApproxToBitRule<S>>>);
        fill(Kind::TYPE, kExact,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<NumToNumCvt<ApproxToExactRule<S>>>);
    });
}

template <class Fill>
void FillDatetimeRows(const Fill& fill) {
    fill(kDate, kNarrowCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<DateToTextCvt<false>>);
    fill(kDate, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<DateToTextCvt<true>>);
    fill(kDate, kDate, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<DateToDateCvt>);
    fill(kDate, kTimestamp, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<DateToTimestampCvt>);

    fill(kTime, kNarrowCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimeToTextCvt<false>>);
    fill(kTime, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimeToTextCvt<true>>);
    fill(kTime, kTime, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimeToTimeCvt>);
    fill(kTime, kTimestamp, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimeToTimestampCvt>);

    fill(kTimestamp, kNarrowCharacter,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimestampToTextCvt<false>>);
    fill(kTimestamp, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimestampToTextCvt<true>>);
    fill(kTimestamp, kDate, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimestampToDateCvt>);
    fill(kTimestamp, kTime, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimestampToTimeCvt>);
    fill(kTimestamp, kTimestamp, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<TimestampToTimestampCvt>);

    for (TypeGroup rows : {TypeGroup(kDate), TypeGroup(kTime), TypeGroup(kTimestamp)}) {
        fill(rows, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<FixedToBinaryCvt>);
    }
}

// The interval converters read both kinds from the values' descriptions; the table only keeps day-time
// and year-month intervals apart.
template <class Fill>
void FillIntervalRows(const Fill& fill) {
    for (TypeGroup rows : {TypeGroup(kDayTimeInterval), TypeGroup(kYearMonthInterval)}) {
        fill(rows, kCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<IntervalToCharCvt>);
        fill(rows, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<FixedToBinaryCvt>);
        fill(rows, kExact,
             SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<IntervalToNumCvt<TDWExactNumericType>>);
        ForEachKind(SqlConverterFactorySqlToSqlMatrixIntegerKinds{}, [&fill, rows](auto in_target) {
            using Kind = decltype(in_target);
            fill(rows, Kind::TYPE,
                 SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<IntervalToNumCvt<typename Kind::Value>>);
        });
    }
    fill(kDayTimeInterval, kDayTimeInterval,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<IntervalToIntervalCvt>);
    fill(kYearMonthInterval, kYearMonthInterval,
         SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<IntervalToIntervalCvt>);
}

template <class Fill>
void FillGuidRow(const Fill& fill) {
    fill(kGuid, kNarrowCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<GuidToTextCvt<false>>);
    fill(kGuid, kWideCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<GuidToTextCvt<true>>);
    fill(kGuid, kGuid, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<GuidCopyCvt>);
}

}  // namespace

void SqlConverterFactory::InitSqlToSqlMatrix() {
    const auto fill = [this](TypeGroup in_sources, TypeGroup in_targets, Creator in_creator) {
        for (const TDWType source : in_sources) {
            for (const TDWType target : in_targets) {
                SetSqlToSqlCreator(source, target, in_creator);
            }
        }
    };
    FillTextRows<false>(kNarrowCharacter, fill);
    FillTextRows<true>(kWideCharacter, fill);
    FillBitRow(fill);
    fill(kBinary, kCharacter, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<BinaryToHexCvt>);
    fill(kBinary, kBinary, SQL_CONVERTER_FACTORY_SQL_TO_SQL_MATRIX_MAKE<CharToCharCopyCvt>);
    FillExactRows(fill);
    FillIntegerRows(fill);
    FillApproxRows(fill);
    FillDatetimeRows(fill);
    FillIntervalRows(fill);
    FillGuidRow(fill);
}

}  // namespace Orvex::Support
