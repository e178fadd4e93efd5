// The creators of the eleven C integer rows of the parameter road's table.
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"

namespace Orvex::Support {
namespace {

template <class Rule>
constexpr CToSqlConverterCreator C_TO_SQL_INTEGER_CREATORS_MAKE = &MakeCToSqlConverter<NumToNumCvt<Rule>>;

// Every integer target goes through the range test of its kind: a narrower signed target, an
// unsigned target of a signed source and a narrower unsigned target all refuse what they cannot hold.
template <class S>
CToSqlConverterCreator IntegerRow(TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_BIT:
        return C_TO_SQL_INTEGER_CREATORS_MAKE<IntToBitRule<S>>;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_INTEGER_CREATORS_MAKE<IntToExactRule<S>>;
    case TDW_SQL_REAL:
        return C_TO_SQL_INTEGER_CREATORS_MAKE<WidenToApproxRule<S, float>>;
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return C_TO_SQL_INTEGER_CREATORS_MAKE<WidenToApproxRule<S, double>>;
    default:
        return VisitSqlIntegerKind<CToSqlConverterCreator>(in_target, [](auto in_kind) {
            return C_TO_SQL_INTEGER_CREATORS_MAKE<IntToIntRule<S, decltype(in_kind)>>;
        });
    }
}

}  // namespace

CToSqlConverterCreator FindCToSqlIntegerRowCreator(TDWType in_source, TDWType in_target) {
    if (IsCharacterTarget(in_target)) {
        return &CreateValueToCharCToSqlConverter;
    }
    if (IsIntervalTarget(in_target)) {
        return FindCToSqlNumberToIntervalCreator(in_source, in_target);
    }
    return VisitCIntegerKind<CToSqlConverterCreator>(
        in_source, [in_target](auto in_kind) { return IntegerRow<decltype(in_kind)>(in_target); });
}

}  // namespace Orvex::Support
