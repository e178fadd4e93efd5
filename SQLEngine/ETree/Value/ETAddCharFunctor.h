// ETAddCharFunctor: concatenation of two narrow character values, byte for byte.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ETDataRequest;

// Variable-length buffers may move when they grow, so buffers and lengths are looked up at every call.
class ETAddCharFunctor {
public:
    ETAddCharFunctor(ETDataRequest& left, ETDataRequest& right) : m_left(left), m_right(right) {}

    bool Execute(ETDataRequest& result) { return Concatenate(m_left, m_right, result, 1); }

    // The left value without one terminating code unit of unitWidth zero bytes, then the right value
    // whole, with no conversion and no cut to the result's declared length. A result longer than a cell
    // can hold raises "ScalarFnRangeError" ("addition") and nothing is written.
    static bool Concatenate(ETDataRequest& left, ETDataRequest& right, ETDataRequest& result,
                            uint32_t unitWidth);

private:
    ETDataRequest& m_left;
    ETDataRequest& m_right;
};

}  // namespace Orvex::SQLEngine
