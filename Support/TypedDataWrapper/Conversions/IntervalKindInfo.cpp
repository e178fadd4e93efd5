#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"

#include <array>
#include <cstddef>

#include <sql.h>

#include "Support/TypedDataWrapper/SqlDataErrors.h"

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {

namespace {

// The interval conversions read and write SQL values as runs of 32-bit words and a sign byte.
template <class Value, std::size_t Words>
constexpr bool IsWordLayout() {
    return sizeof(Value) == Words * 4 + 4 && offsetof(Value, IsNegative) == Words * 4;
}
static_assert(IsWordLayout<TDWSingleFieldInterval, 1>());
static_assert(IsWordLayout<TDWYearMonthInterval, 2>());
static_assert(IsWordLayout<TDWDayHourInterval, 2>());
static_assert(IsWordLayout<TDWDayMinuteInterval, 3>());
static_assert(IsWordLayout<TDWDaySecondInterval, 5>());
static_assert(IsWordLayout<TDWHourMinuteInterval, 2>());
static_assert(IsWordLayout<TDWHourSecondInterval, 4>());
static_assert(IsWordLayout<TDWMinuteSecondInterval, 3>());
static_assert(IsWordLayout<TDWSecondInterval, 2>());

constexpr std::array<IntervalKindInfo, 13> kKinds = {{
    {TDW_SQL_INTERVAL_DAY, TDW_SQL_C_INTERVAL_DAY, SQL_IS_DAY, INTERVAL_UNIT_DAY, INTERVAL_UNIT_DAY, 8},
    {TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_INTERVAL_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR, INTERVAL_UNIT_DAY,
     INTERVAL_UNIT_HOUR, 12},
    {TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE, SQL_IS_DAY_TO_MINUTE,
     INTERVAL_UNIT_DAY, INTERVAL_UNIT_MINUTE, 16},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_INTERVAL_DAY_TO_SECOND, SQL_IS_DAY_TO_SECOND,
     INTERVAL_UNIT_DAY, INTERVAL_UNIT_SECOND, 24},
    {TDW_SQL_INTERVAL_HOUR, TDW_SQL_C_INTERVAL_HOUR, SQL_IS_HOUR, INTERVAL_UNIT_HOUR, INTERVAL_UNIT_HOUR, 8},
    {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_MINUTE,
     INTERVAL_UNIT_HOUR, INTERVAL_UNIT_MINUTE, 12},
    {TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_IS_HOUR_TO_SECOND,
     INTERVAL_UNIT_HOUR, INTERVAL_UNIT_SECOND, 20},
    {TDW_SQL_INTERVAL_MINUTE, TDW_SQL_C_INTERVAL_MINUTE, SQL_IS_MINUTE, INTERVAL_UNIT_MINUTE,
     INTERVAL_UNIT_MINUTE, 8},
    {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_IS_MINUTE_TO_SECOND,
     INTERVAL_UNIT_MINUTE, INTERVAL_UNIT_SECOND, 16},
    {TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_INTERVAL_MONTH, SQL_IS_MONTH, INTERVAL_UNIT_MONTH, INTERVAL_UNIT_MONTH,
     8},
    {TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_INTERVAL_SECOND, SQL_IS_SECOND, INTERVAL_UNIT_SECOND,
     INTERVAL_UNIT_SECOND, 12},
    {TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_INTERVAL_YEAR, SQL_IS_YEAR, INTERVAL_UNIT_YEAR, INTERVAL_UNIT_YEAR, 8},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_IS_YEAR_TO_MONTH,
     INTERVAL_UNIT_YEAR, INTERVAL_UNIT_MONTH, 12},
}};

constexpr bool LengthsMatchWords() {
    for (const IntervalKindInfo& kind : kKinds) {
        if (kind.SqlValueLength != kind.GetWordCount() * 4 + 4) {
            return false;
        }
    }
    return true;
}
static_assert(LengthsMatchWords());

constexpr std::array<uint64_t, INTERVAL_UNIT_COUNT> kUnitSizes = {12, 1, 86400, 3600, 60, 1};

}  // namespace

const IntervalKindInfo* IntervalKindInfo::Find(TDWType in_type) {
    for (const IntervalKindInfo& kind : kKinds) {
        if (kind.SqlType == in_type || kind.CType == in_type) {
            return &kind;
        }
    }
    return nullptr;
}

const IntervalKindInfo& IntervalKindInfo::Get(TDWType in_type, const char* in_operation) {
    const IntervalKindInfo* kind = Find(in_type);
    if (kind == nullptr) {
        ThrowInvalidOperation(in_operation, __FILE__, __LINE__);
    }
    return *kind;
}

const IntervalKindInfo& IntervalKindInfo::GetOfApplication(TDWType in_cType, TDWType in_sqlType,
                                                           const char* in_operation) {
    return Get(in_cType == TDW_SQL_C_DEFAULT ? in_sqlType : in_cType, in_operation);
}

uint64_t IntervalKindInfo::GetUnitSize(IntervalUnit in_unit) {
    return kUnitSizes[in_unit];
}

}  // namespace Orvex::Support
