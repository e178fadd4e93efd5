// The creators of the date, time, timestamp, interval and GUID rows of the parameter road's table.
#include <cstdint>

#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"
#include "Support/TypedDataWrapper/Conversions/DateToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidCopyCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntegerKindVisitors.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/MakeConverter.h"
#include "Support/TypedDataWrapper/Conversions/TDWTypeGroups.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampToTimestampCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

template <class Cvt>
constexpr CToSqlConverterCreator C_TO_SQL_VALUE_CREATORS_MAKE = &MakeCToSqlConverter<Cvt>;

// Whether the interval has one field or several decides inside the converter, from the source's type:
// a multi-field interval has no number.
CToSqlConverterCreator IntervalRow(TDWType in_source, TDWType in_target) {
    switch (in_target) {
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return C_TO_SQL_VALUE_CREATORS_MAKE<IntervalToNumCvt<TDWExactNumericType>>;
    default:
        // Day-time and year-month intervals have no common unit, so neither converts into the other.
        if (IsIntervalTarget(in_target) &&
            TypeGroup(TDWTypeGroups::kCYearMonthInterval).Contains(in_source) ==
                TypeGroup(TDWTypeGroups::kYearMonthInterval).Contains(in_target)) {
            return C_TO_SQL_VALUE_CREATORS_MAKE<IntervalToIntervalCvt>;
        }
        return VisitSqlIntegerKind<CToSqlConverterCreator>(in_target, [](auto in_kind) {
            return C_TO_SQL_VALUE_CREATORS_MAKE<IntervalToNumCvt<decltype(in_kind)>>;
        });
    }
}

}  // namespace

CToSqlConverterCreator FindCToSqlValueRowCreator(TDWType in_source, TDWType in_target) {
    if (IsCharacterTarget(in_target)) {
        return &CreateValueToCharCToSqlConverter;
    }
    switch (in_source) {
    case TDW_SQL_C_TYPE_DATE:
        switch (in_target) {
        case TDW_SQL_TYPE_DATE:
            return C_TO_SQL_VALUE_CREATORS_MAKE<DateToDateCvt>;
        case TDW_SQL_TYPE_TIMESTAMP:
            return C_TO_SQL_VALUE_CREATORS_MAKE<DateToTimestampCvt>;
        default:
            return nullptr;
        }
    case TDW_SQL_C_TYPE_TIME:
        switch (in_target) {
        case TDW_SQL_TYPE_TIME:
            return C_TO_SQL_VALUE_CREATORS_MAKE<TimeToTimeCvt>;
        case TDW_SQL_TYPE_TIMESTAMP:
            return C_TO_SQL_VALUE_CREATORS_MAKE<TimeToTimestampCvt>;
        default:
            return nullptr;
        }
    case TDW_SQL_C_TYPE_TIMESTAMP:
        switch (in_target) {
        case TDW_SQL_TYPE_DATE:
            return C_TO_SQL_VALUE_CREATORS_MAKE<TimestampToDateCvt>;
        case TDW_SQL_TYPE_TIME:
            return C_TO_SQL_VALUE_CREATORS_MAKE<TimestampToTimeCvt>;
        case TDW_SQL_TYPE_TIMESTAMP:
            return C_TO_SQL_VALUE_CREATORS_MAKE<TimestampToTimestampCvt>;
        default:
            return nullptr;
        }
    case TDW_SQL_C_GUID:
        return in_target == TDW_SQL_GUID ? C_TO_SQL_VALUE_CREATORS_MAKE<GuidCopyCvt> : nullptr;
    default:
        return IntervalRow(in_source, in_target);
    }
}

}  // namespace Orvex::Support
