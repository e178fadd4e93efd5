// ETNegateFunctorT: unary minus of a signed integer, a floating value, an exact number or an interval.
#pragma once

#include <type_traits>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOps.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

template <class T>
class ETNegateFunctorT {
public:
    explicit ETNegateFunctorT(ETDataRequest& operand)
        : m_request(operand), m_value(ETArithmeticOps::ValueAddress<T>(operand)) {}

    // The integer minimum has no negation in its type and raises "ScalarFnRangeError"; a floating value
    // only changes its sign bit (0.0 gives -0.0, a NaN keeps its payload). Intervals negate as their
    // value type does.
    bool Execute(ETDataRequest& result) {
        if (m_request.GetSqlData()->IsNull()) {
            return ETArithmeticOps::SetNull(result);
        }
        if constexpr (std::is_integral_v<T>) {
            return ETArithmeticOps::Store(result, ETArithmeticOps::Negate(*m_value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return ETArithmeticOps::Store(result, static_cast<T>(-*m_value));
        } else {
            T negated = *m_value;
            negated.Negate();
            return ETArithmeticOps::Store(result, negated);
        }
    }

private:
    ETDataRequest& m_request;
    const T* m_value;
};

}  // namespace Orvex::SQLEngine
