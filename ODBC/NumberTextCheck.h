// NumberTextCheck: text an application binds as characters for a marker the data engine described as a
// number is judged by the number it holds, since the size the application gives it says nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Support/EncodingType.h"

namespace Orvex::ODBC {

class NumberTextCheck {
public:
    // Throws 22018, naming the set and the parameter, unless the text (whole code units in the
    // encoding) reads as a number: digits with a sign, a point and an exponent, or the words a
    // double reads. Text in an encoding that does not write ASCII as itself is left to the server.
    static void Check(const void* bytes, size_t length, Support::EncodingType encoding, uint64_t set,
                      uint16_t parameter);

    NumberTextCheck() = delete;
};

}  // namespace Orvex::ODBC
