#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETInSQPredicate::ETInSQPredicate(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                                 Support::AutoPtr<ETRelationalExpr> subquery,
                                 Support::AutoPtr<DSIExtBinaryFunctor> functor)
    : ETComplexBooleanExpr(metadata, std::move(left), std::move(subquery)), m_functor(std::move(functor)) {
    if (m_functor) {
        m_functor->SetLeftDataRequest(&GetLeftRequest());
        m_functor->SetRightDataRequest(&GetRightRequest());
    }
}

void ETInSQPredicate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitInSQPredicate(this);
}

Support::orvex_wstring ETInSQPredicate::GetLogString() const {
    return u"ETInSQPredicate";
}

ETBoolean ETInSQPredicate::Evaluate() {
    // Only a data engine's equality reaches this body; the typed subclasses replace it.
    if (!m_functor) {
        ThrowSEInvalidOperation("Evaluate", "ETree\\Boolean\\ETInSQPredicate", __LINE__);
    }
    ResetDataRequests();
    GetLeftOperand()->RetrieveData(GetLeftRequest());
    ETRelationalExpr* subquery = GetRightOperand();
    subquery->Reset();
    ETBoolean result = ET_FALSE;
    while (subquery->Move(m_moveRequest)) {
        RetrieveSubqueryValue();
        const ETBoolean answer = m_functor->Evaluate();
        if (answer == ET_TRUE) {
            return ET_TRUE;
        }
        if (answer == ET_UNKNOWN) {
            result = ET_UNKNOWN;
        }
    }
    return result;
}

}  // namespace Orvex::SQLEngine
