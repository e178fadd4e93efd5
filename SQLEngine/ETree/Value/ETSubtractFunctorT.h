// ETSubtractFunctorT: subtraction of integers, floating values and exact numbers, a day count taken from
// a date or a timestamp, the days between two dates or timestamps, and the difference of two intervals
// without seconds.
#pragma once

#include <algorithm>
#include <type_traits>

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::SQLEngine {

// R, A, B: the result, left and right types, as for ETAddFunctorT. A DOUBLE result of two datetimes is
// the whole days from the right one to the left one; each operand is read in its own type, and the date
// of a timestamp must exist ("InvalidDatetimeValue").
template <class R, class A, class B>
class ETSubtractFunctorT : public ETFixedBinaryFunctorT<A, B> {
public:
    using ETFixedBinaryFunctorT<A, B>::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result) {
        if (this->HasNullOperand()) {
            return ETArithmeticOps::SetNull(result);
        }
        if constexpr (std::is_integral_v<R>) {
            return ETArithmeticOps::Store(result, ETArithmeticOps::Subtract(this->Left(), this->Right()));
        } else if constexpr (std::is_integral_v<B>) {
            return ETArithmeticOps::Store(
                result, this->Left().SubtractDays(ETArithmeticOps::DayCount(this->Right())));
        } else if constexpr (std::is_same_v<R, double> && !std::is_same_v<A, double>) {
            return ETArithmeticOps::Store(result,
                                          DateOf(this->Left()).GetDayDifference(DateOf(this->Right())));
        } else if constexpr (std::is_same_v<R, Support::TDWExactNumericType>) {
            R value = this->Left() - this->Right();
            ETArithmeticOps::CheckExactDigitsKept(value,
                                                  std::min(this->Left().Exponent, this->Right().Exponent),
                                                  result, ET_ARITHMETIC_SUBTRACT);
            return ETArithmeticOps::StoreExact(result, value, ET_ARITHMETIC_SUBTRACT);
        } else {
            return ETArithmeticOps::Store(
                result, ETArithmeticOps::CheckFinite<R>(this->Left() - this->Right(), this->Left(),
                                                        this->Right(), ET_ARITHMETIC_SUBTRACT));
        }
    }

private:
    static const Support::TDWDate& DateOf(const Support::TDWDate& date) { return date; }
    static Support::TDWDate DateOf(const Support::TDWTimestamp& timestamp) {
        return Support::TDWDate(timestamp.Year, timestamp.Month, timestamp.Day);
    }
};

}  // namespace Orvex::SQLEngine
