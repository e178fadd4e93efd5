// ETFixedBinaryFunctorT: what every binary arithmetic functor over fixed-size values holds: the node's two
// operand requests and the addresses of the two values inside their cells.
#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

// A fixed-size value lives inside its cell for the cell's life, so the addresses are taken once and each
// row reads the operands without a lookup.
template <class A, class B>
class ETFixedBinaryFunctorT {
public:
    ETFixedBinaryFunctorT(ETDataRequest& left, ETDataRequest& right)
        : m_leftRequest(left),
          m_rightRequest(right),
          m_left(ETArithmeticOps::ValueAddress<A>(left)),
          m_right(ETArithmeticOps::ValueAddress<B>(right)) {}

protected:
    bool HasNullOperand() const {
        return m_leftRequest.GetSqlData()->IsNull() || m_rightRequest.GetSqlData()->IsNull();
    }
    const A& Left() const { return *m_left; }
    const B& Right() const { return *m_right; }
    const ETDataRequest& LeftRequest() const { return m_leftRequest; }

private:
    ETDataRequest& m_leftRequest;
    ETDataRequest& m_rightRequest;
    const A* m_left;
    const B* m_right;
};

}  // namespace Orvex::SQLEngine
