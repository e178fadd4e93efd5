// NumericValueAccess: reading and writing fixed-size numbers in value cells and application buffers
// without trusting that either is where, or as large as, the type says.
#pragma once

#include <cstdint>
#include <cstring>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

// Application buffers carry no alignment promise (bind offsets are arbitrary), hence memcpy throughout.

// False when the cell's value is smaller than T: a cell of another type was handed over.
template <class T>
bool ReadCellValue(SqlData& in_cell, T& out_value) {
    if (in_cell.GetLength() < sizeof(T)) {
        return false;
    }
    std::memcpy(&out_value, in_cell.GetBuffer(), sizeof(T));
    return true;
}

template <class T>
bool WriteCellValue(SqlData& io_cell, const T& in_value) {
    if (io_cell.GetLength() < sizeof(T)) {
        return false;
    }
    std::memcpy(io_cell.GetBuffer(), &in_value, sizeof(T));
    return true;
}

// False when the application bound no buffer.
template <class T>
bool ReadCValue(const SqlCData& in_value, T& out_value) {
    const uint8_t* bytes = in_value.GetBuffer();
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(&out_value, bytes, sizeof(T));
    return true;
}

// False when the buffer (its room, as the frame reckons it) cannot take a T.
template <class T>
bool WriteCValue(SqlCData& io_value, const T& in_value) {
    if (ConversionFrame::GetRoom(io_value) < static_cast<int64_t>(sizeof(T))) {
        return false;
    }
    std::memcpy(io_value.GetBuffer(), &in_value, sizeof(T));
    return true;
}

// The refusal for a value that has nowhere to go or nothing to come from: no bytes may be touched.
inline AutoPtr<ConversionResult> CreateNoRoom() {
    return ConversionResult::CreateNumericValOutOfRange(CONV_RANGE_UNKNOWN);
}

inline int32_t RangeSide(bool in_isNegative) {
    return in_isNegative ? CONV_RANGE_BELOW_MINIMUM : CONV_RANGE_ABOVE_MAXIMUM;
}

inline int32_t TruncationSide(bool in_isNegative) {
    return in_isNegative ? CONV_TRUNCATED_FROM_NEGATIVE : CONV_TRUNCATED_FROM_NON_NEGATIVE;
}

}  // namespace Orvex::Support
