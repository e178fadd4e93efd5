// ETCharComparisonT: x op y over character values, compared through a collator by the functor F.
#pragma once

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"

namespace Orvex::SQLEngine {

template <class F>
class ETCharComparisonT : public ETComparison {
public:
    // As ETComparison, with the collator F compares through; a null collator throws
    // "InvalidArgument" and what was given is released.
    ETCharComparisonT(int32_t operatorCode, Support::SqlTypeMetadata* metadata,
                      Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right,
                      Support::SharedPtr<ICollator> collator)
        : ETComparison(operatorCode, metadata, std::move(left), std::move(right)),
          m_functor(&GetLeftRequest(), &GetRightRequest(), collator) {
        if (!collator) {
            ThrowSEInvalidArgument("ETree\\ETCharComparisonT", __LINE__);
        }
    }

    // Both values are fetched every time: the functor's NULL rule may need the right one too.
    ETBoolean Evaluate() override {
        ResetDataRequests();
        GetLeftOperand()->RetrieveData(GetLeftRequest());
        GetRightOperand()->RetrieveData(GetRightRequest());
        return m_functor();
    }

private:
    F m_functor;
};

}  // namespace Orvex::SQLEngine
