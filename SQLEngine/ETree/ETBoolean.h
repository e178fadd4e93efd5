// ETBoolean: the three-valued truth of conditions.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

enum ETBoolean : int32_t {
    ET_TRUE = 0,
    ET_FALSE = 1,
    ET_UNKNOWN = 2,
};

// Unknown stays unknown; a value outside the three throws "InvalidOperation".
ETBoolean operator!(ETBoolean value);

}  // namespace Orvex::SQLEngine
