// DatetimeValueAccess: the byte copies of fixed-size values between cells, application buffers and
// the value types that the date, time, timestamp, GUID and bit converters share.
#pragma once

#include <cstring>

#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

// Application buffers may be unaligned, so values move by byte copies. False when nothing is bound.
template <class T>
inline bool ReadApplicationValue(const SqlCData& in_source, T& out_value) {
    const uint8_t* bytes = in_source.GetBuffer();
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(&out_value, bytes, sizeof(T));
    return true;
}

template <class T>
inline bool WriteApplicationValue(SqlCData& io_target, const T& in_value) {
    uint8_t* bytes = io_target.GetBuffer();
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(bytes, &in_value, sizeof(T));
    return true;
}

template <class T>
inline T ReadCellValue(SqlData& in_source) {
    T value;
    std::memcpy(&value, in_source.GetBuffer(), sizeof(T));
    return value;
}

template <class T>
inline void WriteCellValue(SqlData& io_target, const T& in_value) {
    std::memcpy(io_target.GetBuffer(), &in_value, sizeof(T));
}

}  // namespace Orvex::Support
