// DatetimeValueAccess: the byte copies of fixed-size values in and out of cells that the date, time,
// timestamp, GUID and bit converters share.
#pragma once

#include <cstring>

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

template <class T>
inline T ReadCellValue(SqlData& in_source) {
    T value;
    std::memcpy(&value, in_source.GetBuffer(), sizeof(T));
    return value;
}

template <class T>
inline void WriteFixedCellValue(SqlData& io_target, const T& in_value) {
    std::memcpy(io_target.GetBuffer(), &in_value, sizeof(T));
}

}  // namespace Orvex::Support
