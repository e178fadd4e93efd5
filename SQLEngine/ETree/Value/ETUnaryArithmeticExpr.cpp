#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

ETUnaryArithmeticExpr::ETUnaryArithmeticExpr(Support::SqlTypeMetadata* metadata,
                                             Support::SharedPtr<ETValueExpr> operand,
                                             Support::AutoPtr<DSIExtUnaryFunctor> functor)
    : ETUnaryValueExpr(std::move(operand)), m_functor(std::move(functor)) {
    m_request.SetMetadata(metadata, true);
    m_request.SetMaxSize(-1);
    if (m_functor) {
        m_functor->SetOperandRequest(&m_request);
    }
}

void ETUnaryArithmeticExpr::Accept(ETNodeVisitor& visitor) {
    visitor.VisitUnaryArithmeticExpr(this);
}

int32_t ETUnaryArithmeticExpr::GetNodeType() const {
    return 28;
}

Support::orvex_wstring ETUnaryArithmeticExpr::GetLogString() const {
    return Support::orvex_wstring(u"ETUnaryArithmeticExpr - (unary)");
}

bool ETUnaryArithmeticExpr::RetrieveData(ETDataRequest& result) {
    if (!m_functor) {
        // Only the typed nodes compute without the data engine, and they answer this themselves.
        ThrowSEInvalidOperation("RetrieveData", "ETree\\Value\\ETUnaryArithmeticExpr", __LINE__);
    }
    RetrieveOperand();
    if (m_request.GetSqlData()->IsNull()) {
        result.GetSqlData()->SetNull(true);
        return false;
    }
    return m_functor->Execute(result);
}

void ETUnaryArithmeticExpr::RetrieveOperand() {
    Support::SqlData* data = m_request.GetSqlData();
    data->SetNull(false);
    data->SetLength(0);
    GetOperand()->RetrieveData(m_request);
}

}  // namespace Orvex::SQLEngine
