// ETComparisonT: x op y over two values of one fixed-size cell type, the operator and type fixed by
// the functor F, so a row costs two retrievals and an inlined compare.
#pragma once

#include <utility>

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

template <class F>
class ETComparisonT : public ETComparison {
public:
    // As ETComparison; operatorCode only names the operator in the log, F decides.
    ETComparisonT(int32_t operatorCode, Support::SqlTypeMetadata* metadata,
                  Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right)
        : ETComparison(operatorCode, metadata, std::move(left), std::move(right)),
          m_functor(&GetLeftRequest(), &GetRightRequest()),
          m_leftData(GetLeftRequest().GetSqlData()),
          m_rightData(GetRightRequest().GetSqlData()) {}

    // Unknown when either value is NULL; a NULL left value spares the right operand.
    ETBoolean Evaluate() override {
        // Fixed-size cells have no length to reset, so clearing the NULL flags readies both requests
        // without the two calls ResetDataRequests makes.
        m_leftData->SetNull(false);
        m_rightData->SetNull(false);
        if (RetrieveLeftOperand()) {
            return ET_UNKNOWN;
        }
        if (RetrieveRightOperand()) {
            return ET_UNKNOWN;
        }
        return m_functor();
    }

    // True when the value fetched is NULL.
    bool RetrieveLeftOperand() {
        GetLeftOperand()->RetrieveData(GetLeftRequest());
        return m_leftData->IsNull();
    }
    bool RetrieveRightOperand() {
        GetRightOperand()->RetrieveData(GetRightRequest());
        return m_rightData->IsNull();
    }

private:
    F m_functor;
    // The requests' cells, which stay the same for the node's life.
    Support::SqlData* m_leftData;
    Support::SqlData* m_rightData;
};

}  // namespace Orvex::SQLEngine
