// ETDivideExactNumericFunctor: division of exact numbers, rounded to the result's scale.
#pragma once

#include "SQLEngine/ETree/Value/ETFixedBinaryFunctorT.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

// The quotient is carried to at least 18 places where the value's words allow, and one finer than the
// result's scale is rounded to it half away from zero, as the other operations round.
class ETDivideExactNumericFunctor
    : public ETFixedBinaryFunctorT<Support::TDWExactNumericType, Support::TDWExactNumericType> {
public:
    using ETFixedBinaryFunctorT::ETFixedBinaryFunctorT;

    bool Execute(ETDataRequest& result);
};

}  // namespace Orvex::SQLEngine
