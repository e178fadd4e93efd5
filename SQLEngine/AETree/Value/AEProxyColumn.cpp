#include "SQLEngine/AETree/Value/AEProxyColumn.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/SEUtils.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEProxyColumnUnit = "AETree\\Value\\AEProxyColumn";

}  // namespace

AEProxyColumn::AEProxyColumn(Support::SharedPtr<AEValueExpr> expression, AEQueryScope* queryScope,
                             AEQueryOperation* relation, uint16_t columnNumber)
    : m_queryScope(queryScope),
      m_expression(std::move(expression)),
      m_relation(relation),
      m_columnNumber(columnNumber) {
    if (!m_expression) {
        ThrowSEInvalidArgument(kAEProxyColumnUnit, __LINE__);
    }
    if (m_relation != nullptr && m_columnNumber >= m_relation->GetColumnCount()) {
        ThrowSEInvalidArgument(kAEProxyColumnUnit, __LINE__);
    }
}

AEProxyColumn::AEProxyColumn(const AEProxyColumn& other)
    : AEColumnForwarderT<AETerminalExprT<AEValueExpr>>(other),
      m_queryScope(other.m_queryScope),
      m_relation(other.m_relation),
      m_columnNumber(other.m_columnNumber) {}

void AEProxyColumn::Accept(AENodeVisitor& visitor) {
    visitor.VisitProxyColumn(this);
}

AEProxyColumn* AEProxyColumn::Clone() const {
    return new AEProxyColumn(*this);
}

AENodeType AEProxyColumn::GetNodeType() const {
    return AE_NT_PROXY_COLUMN;
}

orvex_wstring AEProxyColumn::GetLogString() const {
    if (m_relation == nullptr) {
        ThrowSELogicError(kAEProxyColumnUnit, __LINE__);
    }
    return SEUtils::GetColumnLogString(u"AEProxyColumn: ", *GetReferencedExpr(), m_columnNumber,
                                       [this] { return m_relation->GetLogString(); });
}

bool AEProxyColumn::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_PROXY_COLUMN) {
        return false;
    }
    const AEProxyColumn* proxy = other->GetAsValueExpr()->GetAsProxyColumn();
    return proxy->m_columnNumber == m_columnNumber && proxy->m_relation == m_relation;
}

const AEProxyColumn* AEProxyColumn::GetAsProxyColumn() const {
    return this;
}

AEProxyColumn* AEProxyColumn::GetAsProxyColumn() {
    return this;
}

AEValueExpr* AEProxyColumn::GetExpression() const {
    return m_expression.Get();
}

DSI::IColumn* AEProxyColumn::GetReferencedExpr() const {
    if (m_relation != nullptr) {
        if (m_columnNumber == AE_NO_COLUMN) {
            ThrowSELogicError(kAEProxyColumnUnit, __LINE__);
        }
        return m_relation->GetColumn(m_columnNumber);
    }
    if (!m_expression) {
        ThrowAEInvalidAet(kAEProxyColumnUnit, __LINE__);
    }
    return m_expression.Get();
}

}  // namespace Orvex::SQLEngine
