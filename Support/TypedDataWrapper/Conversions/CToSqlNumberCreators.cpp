// The creators of the SQL_C_BIT, SQL_C_NUMERIC, SQL_C_FLOAT and SQL_C_DOUBLE rows of the parameter
// road's table, and the interval columns of every number row.
#include <cstdint>
#include <type_traits>

#include "Support/TypedDataWrapper/Conversions/BitToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/CNumericToExactCvt.h"
#include "Support/TypedDataWrapper/Conversions/CNumericToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToMultiFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"

namespace Orvex::Support {
namespace {

template <class Cvt>
constexpr CToSqlConverterCreator C_TO_SQL_NUMBER_CREATORS_MAKE = &MakeCToSqlConverter<Cvt>;

// A SQL_C_NUMERIC structure is read at the descriptor's scale into integers and approximate numbers,
// and at its own scale byte into BIT.
template <class T>
constexpr CToSqlConverterCreator FROM_NUMERIC =
    C_TO_SQL_NUMBER_CREATORS_MAKE<CNumericToNumCvt<ExactToNumberRule<T>, CNumericScale::Descriptor>>;

CToSqlConverterCreator NumericRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BIT:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<CNumericToNumCvt<ExactToBitRule, CNumericScale::Structure>>;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<CNumericToExactCvt>;
    case TDW_SQL_REAL:
        return FROM_NUMERIC<float>;
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return FROM_NUMERIC<double>;
    default:
        return VisitSqlIntegerKind<CToSqlConverterCreator>(
            in_target, [](auto in_kind) { return FROM_NUMERIC<decltype(in_kind)>; });
    }
}

template <class S>
CToSqlConverterCreator ApproxRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BIT:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<ApproxToBitRule<S>>>;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<ApproxToExactRule<S>>>;
    case TDW_SQL_REAL:
        if constexpr (std::is_same_v<S, float>) {
            return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<CopyRule<float>>>;
        } else {
            return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<DoubleToSingleRule>>;
        }
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        if constexpr (std::is_same_v<S, float>) {
            return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<WidenToApproxRule<float, double>>>;
        } else {
            return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<CopyRule<double>>>;
        }
    default:
        return VisitSqlIntegerKind<CToSqlConverterCreator>(in_target, [](auto in_kind) {
            return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<ApproxToIntRule<S, decltype(in_kind)>>>;
        });
    }
}

// A BIT byte is an unsigned byte: into integers and approximate numbers it converts as SQL_C_UTINYINT
// does, but into BIT it is copied as it stands.
CToSqlConverterCreator BitRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BIT:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToNumCvt<IntToIntRule<uint8_t, uint8_t>>>;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<BitToExactCvt>;
    default:
        return FindCToSqlIntegerRowCreator(TDW_SQL_C_UTINYINT, in_target);
    }
}

template <class S>
CToSqlConverterCreator IntervalColumn(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_HOUR:
    case TDW_SQL_INTERVAL_MINUTE:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToSingleFieldIntervalCvt<S>>;
    case TDW_SQL_INTERVAL_SECOND:
        return C_TO_SQL_NUMBER_CREATORS_MAKE<NumToSecondIntervalCvt<S>>;
    default:
        return IsIntervalTarget(in_target) ? C_TO_SQL_NUMBER_CREATORS_MAKE<NumToMultiFieldIntervalCvt>
                                           : nullptr;
    }
}

}  // namespace

CToSqlConverterCreator FindCToSqlNumberRowCreator(TDWType in_source, TDWType in_target) {
    if (IsCharacterTarget(in_target)) {
        return &CreateValueToCharCToSqlConverter;
    }
    if (IsIntervalTarget(in_target)) {
        return FindCToSqlNumberToIntervalCreator(in_source, in_target);
    }
    switch (in_source) {
    case TDW_SQL_C_BIT:
        return BitRow(in_target);
    case TDW_SQL_C_NUMERIC:
        return NumericRow(in_target);
    case TDW_SQL_C_FLOAT:
        return ApproxRow<float>(in_target);
    case TDW_SQL_C_DOUBLE:
        return ApproxRow<double>(in_target);
    default:
        return nullptr;
    }
}

CToSqlConverterCreator FindCToSqlNumberToIntervalCreator(TDWType in_source, TDWType in_target) {
    switch (in_source) {
    case TDW_SQL_C_BIT:
        return IntervalColumn<uint8_t>(in_target);
    case TDW_SQL_C_NUMERIC:
        return IntervalColumn<CNumericSource>(in_target);
    case TDW_SQL_C_FLOAT:
        return IntervalColumn<float>(in_target);
    case TDW_SQL_C_DOUBLE:
        return IntervalColumn<double>(in_target);
    default:
        return VisitCIntegerKind<CToSqlConverterCreator>(
            in_source, [in_target](auto in_kind) { return IntervalColumn<decltype(in_kind)>(in_target); });
    }
}

}  // namespace Orvex::Support
