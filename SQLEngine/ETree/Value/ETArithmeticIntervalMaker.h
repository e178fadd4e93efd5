// ETArithmeticIntervalMaker: the body of ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT, which the
// factory's interval files instantiate for their interval types.
#pragma once

#include <type_traits>
#include <utility>

#include "SQLEngine/ETree/Value/ETAddFunctorT.h"
#include "SQLEngine/ETree/Value/ETAddIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETArithmeticNodeMakers.h"
#include "SQLEngine/ETree/Value/ETDivideFunctorT.h"
#include "SQLEngine/ETree/Value/ETDivideIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyIntervalFunctorT.h"
#include "SQLEngine/ETree/Value/ETMultiplyIntervalSecondFunctorT.h"
#include "SQLEngine/ETree/Value/ETNegateFunctorT.h"
#include "SQLEngine/ETree/Value/ETSubtractFunctorT.h"
#include "SQLEngine/ETree/Value/ETSubtractIntervalSecondFunctorT.h"
#include "Support/TypedDataWrapper/TDWFractionalIntervalOperations.h"

namespace Orvex::SQLEngine {

// The functors of one interval type T: those with seconds read fractions at a precision.
template <class T>
struct ETIntervalFunctors {
    static constexpr bool kHasSeconds = std::is_base_of_v<Support::TDWFractionalIntervalOperations<T>, T>;
    using Add = std::conditional_t<kHasSeconds, ETAddIntervalSecondFunctorT<T, T, T>, ETAddFunctorT<T, T, T>>;
    using Subtract = std::conditional_t<kHasSeconds, ETSubtractIntervalSecondFunctorT<T, T, T>,
                                        ETSubtractFunctorT<T, T, T>>;
    template <class N>
    using Multiply = std::conditional_t<kHasSeconds, ETMultiplyIntervalSecondFunctorT<T, T, N>,
                                        ETMultiplyIntervalFunctorT<T, T, N>>;
    template <class N>
    using Divide =
        std::conditional_t<kHasSeconds, ETDivideIntervalSecondFunctorT<T, T, N>, ETDivideFunctorT<T, T, N>>;
};

// The interval flag alone tells which operand is the interval; the number's type picks the class.
template <class T>
ETArithmeticExprFactory::Operand ETArithmeticExprFactory::MakeNewIntervalArithmeticExprT(
    ETArithmeticOperation operation, Support::SqlTypeMetadata* leftMetadata, Operand left,
    Support::SqlTypeMetadata* rightMetadata, Operand right) {
    using ETArithmeticNodeMakers::MakeBinary;
    using ETArithmeticNodeMakers::WithNumberType;
    using Functors = ETIntervalFunctors<T>;
    Operand node;
    switch (operation) {
    case ET_ARITHMETIC_ADD:
        return MakeBinary<typename Functors::Add>(operation, leftMetadata, left, rightMetadata, right);
    case ET_ARITHMETIC_SUBTRACT:
        return MakeBinary<typename Functors::Subtract>(operation, leftMetadata, left, rightMetadata, right);
    case ET_ARITHMETIC_MULTIPLY:
        if (leftMetadata->IsInterval()) {
            WithNumberType(rightMetadata->GetTDWType(), [&](auto number) {
                using N = typename decltype(number)::Type;
                node = MakeBinary<typename Functors::template Multiply<N>>(operation, leftMetadata, left,
                                                                           rightMetadata, right);
            });
        } else if (!WithNumberType(leftMetadata->GetTDWType(), [&](auto number) {
                       using N = typename decltype(number)::Type;
                       node = MakeBinary<typename Functors::template Multiply<N>>(operation, rightMetadata,
                                                                                  right, leftMetadata, left);
                   })) {
            // The interval is named first whichever side it stood on.
            ETArithmeticNodeMakers::ThrowOperandTypes(*rightMetadata, *leftMetadata, operation);
        }
        break;
    case ET_ARITHMETIC_DIVIDE:
        if (leftMetadata->IsInterval()) {
            WithNumberType(rightMetadata->GetTDWType(), [&](auto number) {
                using N = typename decltype(number)::Type;
                node = MakeBinary<typename Functors::template Divide<N>>(operation, leftMetadata, left,
                                                                         rightMetadata, right);
            });
        }
        break;
    case ET_ARITHMETIC_NEGATE:
        return ETArithmeticNodeMakers::MakeUnary<ETNegateFunctorT<T>>(leftMetadata, left);
    default:
        // The name lookup refuses a code outside the five with "InvalidArgument".
        SEUtils::GetArithmeticOperationName(operation);
    }
    if (!node) {
        ETArithmeticNodeMakers::ThrowOperandTypes(*leftMetadata, *rightMetadata, operation);
    }
    return node;
}

}  // namespace Orvex::SQLEngine
