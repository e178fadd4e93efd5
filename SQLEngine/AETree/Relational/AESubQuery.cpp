#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

AESubQuery::AESubQuery(Support::AutoPtr<AERelationalExpr> operand, const orvex_wstring& correlationName,
                       bool isCorrelated, bool scopeFlag)
    : AESubQueryBase(std::move(operand)), m_isCorrelated(isCorrelated), m_scopeFlag(scopeFlag) {
    SetCorrelationName(correlationName);
}

AESubQuery::AESubQuery(const AESubQuery& other)
    : AESubQueryBase(other), m_isCorrelated(other.m_isCorrelated), m_scopeFlag(other.m_scopeFlag) {
    ReapplyColumnNames();
}

void AESubQuery::Accept(AENodeVisitor& visitor) {
    visitor.VisitSubQuery(this);
}

AESubQuery* AESubQuery::Clone() const {
    return new AESubQuery(*this);
}

AENodeType AESubQuery::GetNodeType() const {
    return AE_NT_SUBQUERY;
}

orvex_wstring AESubQuery::GetLogString() const {
    orvex_wstring text(u"AESubQuery: ");
    text += GetCorrelationName();
    return text;
}

const AESubQuery* AESubQuery::GetAsSubQuery() const {
    return this;
}

AESubQuery* AESubQuery::GetAsSubQuery() {
    return this;
}

uint16_t AESubQuery::GetColumnCount() {
    return RequireOperand()->GetColumnCount();
}

void AESubQuery::SetDataNeeded(uint16_t column, bool isNeeded) {
    RequireOperand()->SetDataNeeded(column, isNeeded);
}

void AESubQuery::GetCatalogName(orvex_wstring& out_name) {
    out_name = orvex_wstring(u"");
}

void AESubQuery::GetSchemaName(orvex_wstring& out_name) {
    out_name = orvex_wstring(u"");
}

void AESubQuery::GetTableName(orvex_wstring& out_name) {
    out_name = GetCorrelationName();
}

DSI::IColumn* AESubQuery::GetSourceColumn(uint16_t index) {
    return RequireOperand()->GetColumn(index);
}

AERelationalExpr* AESubQuery::RequireOperand() const {
    AERelationalExpr* operand = const_cast<AESubQuery*>(this)->GetOperand();
    if (operand == nullptr) {
        ThrowAEInvalidAet("AETree\\Relational\\AESubQuery", __LINE__);
    }
    return operand;
}

}  // namespace Orvex::SQLEngine
