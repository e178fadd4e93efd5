// DescriptorFieldValue: moving one fixed-width descriptor field value in and out of the untyped
// pointers of the descriptor calls.
#pragma once

#include <cstring>

#include <sqltypes.h>

namespace Orvex::ODBC {

// The value is written only when out is given; outLength, when given, receives the width either way.
// memcpy, because applications hand in buffers of any alignment.
template <class T>
void WriteFieldValue(SQLPOINTER out, const T& value, SQLINTEGER* outLength) {
    if (out != nullptr) {
        std::memcpy(out, &value, sizeof(T));
    }
    if (outLength != nullptr) {
        *outLength = static_cast<SQLINTEGER>(sizeof(T));
    }
}

template <class T>
T ReadFieldValue(const void* in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    return value;
}

}  // namespace Orvex::ODBC
