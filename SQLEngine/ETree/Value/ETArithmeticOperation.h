// ETArithmeticOperation: the operator code shared by the arithmetic nodes, their factory and the
// interval makers.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// A plain enumeration over 32 bits, so that a code from outside the five can still be passed and refused.
enum ETArithmeticOperation : int32_t {
    ET_ARITHMETIC_ADD = 0,
    ET_ARITHMETIC_SUBTRACT = 1,
    ET_ARITHMETIC_MULTIPLY = 2,
    ET_ARITHMETIC_DIVIDE = 3,
    ET_ARITHMETIC_NEGATE = 4,
};

}  // namespace Orvex::SQLEngine
