// ETAddWCharFunctor: concatenation of two wide character values, byte for byte.
#pragma once

namespace Orvex::SQLEngine {

class ETDataRequest;

// As ETAddCharFunctor, except that the terminator left out of the left value is one code unit of the
// left value's encoding (2 bytes in UTF-16, 4 in UTF-32).
class ETAddWCharFunctor {
public:
    ETAddWCharFunctor(ETDataRequest& left, ETDataRequest& right) : m_left(left), m_right(right) {}

    bool Execute(ETDataRequest& result);

private:
    ETDataRequest& m_left;
    ETDataRequest& m_right;
};

}  // namespace Orvex::SQLEngine
