// DispatchFixedSizeType: the one map from an SQL type that is stored as a fixed-size value to the C++
// type of that value, shared by everything that is made per value type (cell comparators, key buffers).
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SQLEngine {

// Returns maker.template Make<T>() for the value type T of the SQL type (the integer types by their
// signedness; BIT is unsigned), or maker.Other() for a type without a fixed-size value.
template <class Maker>
auto DispatchFixedSizeType(int16_t sqlType, bool isUnsigned, Maker& maker) {
    switch (sqlType) {
    case -7:
        return maker.template Make<uint8_t>();
    case -6:
        return isUnsigned ? maker.template Make<uint8_t>() : maker.template Make<int8_t>();
    case 5:
        return isUnsigned ? maker.template Make<uint16_t>() : maker.template Make<int16_t>();
    case 4:
        return isUnsigned ? maker.template Make<uint32_t>() : maker.template Make<int32_t>();
    case -5:
        return isUnsigned ? maker.template Make<uint64_t>() : maker.template Make<int64_t>();
    case 7:
        return maker.template Make<float>();
    case 6:
    case 8:
        return maker.template Make<double>();
    case 2:
    case 3:
        return maker.template Make<Support::TDWExactNumericType>();
    case -11:
        return maker.template Make<Support::TDWGuid>();
    case 9:
    case 91:
        return maker.template Make<Support::TDWDate>();
    case 10:
    case 92:
        return maker.template Make<Support::TDWTime>();
    case 11:
    case 93:
        return maker.template Make<Support::TDWTimestamp>();
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
        return maker.template Make<Support::TDWSingleFieldInterval>();
    case 106:
        return maker.template Make<Support::TDWSecondInterval>();
    case 107:
        return maker.template Make<Support::TDWYearMonthInterval>();
    case 108:
        return maker.template Make<Support::TDWDayHourInterval>();
    case 109:
        return maker.template Make<Support::TDWDayMinuteInterval>();
    case 110:
        return maker.template Make<Support::TDWDaySecondInterval>();
    case 111:
        return maker.template Make<Support::TDWHourMinuteInterval>();
    case 112:
        return maker.template Make<Support::TDWHourSecondInterval>();
    case 113:
        return maker.template Make<Support::TDWMinuteSecondInterval>();
    default:
        return maker.Other();
    }
}

}  // namespace Orvex::SQLEngine
