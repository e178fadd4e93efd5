// ETComparisonFunctorT: compares the current values of two data requests of one fixed-size cell type
// with one operator, through value addresses taken once.
#pragma once

#include <cstdint>
#include <type_traits>

#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETFloatingOrder.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

// The codes the algebra tree and the factory use.
enum ETComparisonOperator : int32_t {
    ET_COMPARE_EQ = 0,
    ET_COMPARE_NE = 1,
    ET_COMPARE_GT = 2,
    ET_COMPARE_GE = 3,
    ET_COMPARE_LT = 4,
    ET_COMPARE_LE = 5,
};

// Whether left Op right holds for values of T; the left value is always the left operand.
template <ETComparisonOperator Op, class T>
bool ETComparisonHolds(const T& left, const T& right) {
    if constexpr (std::is_floating_point_v<T>) {
        const int32_t order = ETCompareFloating(left, right);
        if constexpr (Op == ET_COMPARE_EQ) {
            return order == 0;
        } else if constexpr (Op == ET_COMPARE_NE) {
            return order != 0;
        } else if constexpr (Op == ET_COMPARE_GT) {
            return order > 0;
        } else if constexpr (Op == ET_COMPARE_GE) {
            return order >= 0;
        } else if constexpr (Op == ET_COMPARE_LT) {
            return order < 0;
        } else {
            return order <= 0;
        }
    } else if constexpr (Op == ET_COMPARE_EQ) {
        return left == right;
    } else if constexpr (Op == ET_COMPARE_NE) {
        return left != right;
    } else if constexpr (Op == ET_COMPARE_GT) {
        return left > right;
    } else if constexpr (Op == ET_COMPARE_GE) {
        return left >= right;
    } else if constexpr (Op == ET_COMPARE_LT) {
        return left < right;
    } else {
        return left <= right;
    }
}

// Both requests must keep their cells for the functor's life: the value addresses are never read
// again. NULLs are the embedding node's to test first.
template <class T, ETComparisonOperator Op>
class ETComparisonFunctorT {
public:
    using ValueType = T;
    static constexpr ETComparisonOperator kOperator = Op;

    ETComparisonFunctorT(ETDataRequest* leftRequest, ETDataRequest* rightRequest)
        : m_leftRequest(leftRequest),
          m_rightRequest(rightRequest),
          m_leftValue(static_cast<const T*>(leftRequest->GetSqlData()->GetBuffer())),
          m_rightValue(static_cast<const T*>(rightRequest->GetSqlData()->GetBuffer())) {}

    ETBoolean operator()() const {
        return ETComparisonHolds<Op>(*m_leftValue, *m_rightValue) ? ET_TRUE : ET_FALSE;
    }

private:
    ETDataRequest* m_leftRequest;
    ETDataRequest* m_rightRequest;
    const T* m_leftValue;
    const T* m_rightValue;
};

template <class T>
using ETEQFunctorT = ETComparisonFunctorT<T, ET_COMPARE_EQ>;
template <class T>
using ETNEFunctorT = ETComparisonFunctorT<T, ET_COMPARE_NE>;
template <class T>
using ETGTFunctorT = ETComparisonFunctorT<T, ET_COMPARE_GT>;
template <class T>
using ETGEFunctorT = ETComparisonFunctorT<T, ET_COMPARE_GE>;
template <class T>
using ETLTFunctorT = ETComparisonFunctorT<T, ET_COMPARE_LT>;
template <class T>
using ETLEFunctorT = ETComparisonFunctorT<T, ET_COMPARE_LE>;

}  // namespace Orvex::SQLEngine
