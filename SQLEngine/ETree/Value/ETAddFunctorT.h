// ETAddFunctorT: addition of integers, floating values and exact numbers, a day count added to a date or
// a timestamp, and the sum of two intervals without seconds.
#pragma once

#include <algorithm>
#include <type_traits>

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

// R, A, B: the result, left and right types. Integers raise "ScalarFnRangeError" rather than wrap;
// floating values follow IEEE but
// for an overflow of finite values, which raises "ScalarFnRangeError"; exact sums are rounded to the result's
// scale and must fit its precision; a date or timestamp moves by the count in the count's own signedness.
template <class R, class A, class B>
class ETAddFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        if constexpr (std::is_integral_v<R>) {
            return ETArithmeticOps::Store(result, ETArithmeticOps::Add(this->Left(), this->Right()));
        } else if constexpr (std::is_integral_v<B>) {
            return ETArithmeticOps::Store(result,
                                          this->Left().AddDays(ETArithmeticOps::DayCount(this->Right())));
        } else if constexpr (std::is_same_v<R, Support::TDWExactNumericType>) {
            R value = this->Left() + this->Right();
            ETArithmeticOps::CheckExactDigitsKept(
                value, std::min(this->Left().Exponent, this->Right().Exponent), result, ET_ARITHMETIC_ADD);
            return ETArithmeticOps::StoreExact(result, value, ET_ARITHMETIC_ADD);
        } else {
            return ETArithmeticOps::Store(
                result, ETArithmeticOps::CheckFinite<R>(this->Left() + this->Right(), this->Left(),
                                                        this->Right(), ET_ARITHMETIC_ADD));
        }
    }
};

}  // namespace Orvex::SQLEngine
