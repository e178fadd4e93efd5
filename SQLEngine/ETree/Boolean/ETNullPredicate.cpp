#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETNullPredicate::ETNullPredicate(Support::SqlTypeMetadata* operandType,
                                 Support::SharedPtr<ETValueExpr> operand, bool emptyIsNull)
    : ETUnaryExprT(std::move(operand)), m_emptyIsNull(emptyIsNull) {
    if (operandType == nullptr) {
        ThrowSEInvalidArgument("ETree\\Boolean\\ETNullPredicate", __LINE__);
    }
    m_request.SetMetadata(operandType, true);
    m_request.SetMaxSize(-1);
}

void ETNullPredicate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitNullPredicate(this);
}

Support::orvex_wstring ETNullPredicate::GetLogString() const {
    return u"ETNullPredicate";
}

ETBoolean ETNullPredicate::Evaluate() {
    m_request.ResetCell();
    GetOperand()->RetrieveData(m_request);
    const Support::SqlData* data = m_request.GetSqlData();
    if (data->IsNull() || (m_emptyIsNull && data->GetLength() == 0)) {
        return ET_TRUE;
    }
    return ET_FALSE;
}

}  // namespace Orvex::SQLEngine
