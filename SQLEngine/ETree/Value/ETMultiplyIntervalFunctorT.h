// ETMultiplyIntervalFunctorT: an interval without seconds times a number.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

// R, A, B: the interval type twice and the number type. The product is the interval type's own; it is
// stored, then held against the result type's leading precision.
template <class R, class A, class B>
class ETMultiplyIntervalFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        return StoreProduct(result, this->Left() * ETArithmeticOps::Widen(this->Right()));
    }

    // Shared with the types with seconds: every interval type leads with its 32-bit leading field.
    static bool StoreProduct(ETDataRequest& result, const R& product) {
        static_assert(std::is_standard_layout_v<R>);
        ETArithmeticOps::Store(result, product);
        uint32_t leadingField;
        std::memcpy(&leadingField, &product, sizeof leadingField);
        ETArithmeticOps::CheckIntervalLeadingPrecision(leadingField, *result.GetSqlData()->GetMetadata());
        return false;
    }
};

}  // namespace Orvex::SQLEngine
