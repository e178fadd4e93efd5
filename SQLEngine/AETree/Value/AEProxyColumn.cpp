#include "SQLEngine/AETree/Value/AEProxyColumn.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEProxyColumnUnit = "AETree\\Value\\AEProxyColumn";

void AEProxyColumnAppendPart(orvex_wstring& text, const orvex_wstring& part) {
    if (part.GetLength() > 0) {
        text += part;
        text += orvex_wstring(u".");
    }
}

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
    DSI::IColumn* column = GetReferencedExpr();
    orvex_wstring text(u"AEProxyColumn: ");
    if (column->IsUnnamed()) {
        text += m_relation->GetLogString();
        text += orvex_wstring(u" - column #");
        text += Support::NumberConverter::ConvertUInt16ToWString(m_columnNumber);
        return text;
    }
    orvex_wstring part;
    column->GetCatalogName(part);
    AEProxyColumnAppendPart(text, part);
    column->GetSchemaName(part);
    AEProxyColumnAppendPart(text, part);
    column->GetTableName(part);
    AEProxyColumnAppendPart(text, part);
    column->GetName(part);
    text += part;
    return text;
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
