#include "SQLEngine/AETree/Value/AEColumn.h"

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* kAEColumnUnit = "AETree\\Value\\AEColumn";

// Execution nodes whose columns are numbered as a join's and that may pad rows with NULLs: full, left
// and right outer joins, indexed or not, the indexed result that serves them, and the subquery node
// over a join's inner input read once.
bool IsOuterJoinNode(int32_t etNodeType) {
    switch (etNodeType) {
    case 47:
    case 50:
    case 51:
    case 53:
    case 55:
    case 58:
    case 61:
        return true;
    default:
        return false;
    }
}

void AEColumnAppendPart(orvex_wstring& text, const orvex_wstring& part) {
    if (part.GetLength() > 0) {
        text += part;
        text += orvex_wstring(u".");
    }
}

}  // namespace

AEColumn::AEColumn(const AEColumnInfo& info)
    : m_queryScope(info.m_queryScope),
      m_namedRelation(info.m_namedRelation),
      m_sourceRelation(info.m_sourceRelation),
      m_columnNumber(info.m_columnNumber),
      m_isOuterReference(info.m_isOuterReference) {
    if (m_queryScope == nullptr || m_namedRelation == nullptr || m_columnNumber == AE_NO_COLUMN) {
        ThrowSEInvalidArgument(kAEColumnUnit, __LINE__);
    }
    m_namedRelation->AddColumnReference(this);
}

AEColumn::AEColumn(const AEColumn& other)
    : AEColumnForwarderT<AETerminalExprT<AEValueExpr>>(other),
      m_queryScope(other.m_queryScope),
      m_namedRelation(other.m_namedRelation),
      m_sourceRelation(other.m_sourceRelation),
      m_columnNumber(other.m_columnNumber),
      m_isOuterReference(other.m_isOuterReference) {
    m_namedRelation->AddColumnReference(this);
}

void AEColumn::Accept(AENodeVisitor& visitor) {
    visitor.VisitColumn(this);
}

AEColumn* AEColumn::Clone() const {
    AEColumn* copy = new AEColumn(*this);
    copy->m_sourceRelation = nullptr;
    return copy;
}

AENodeType AEColumn::GetNodeType() const {
    return AE_NT_COLUMN;
}

orvex_wstring AEColumn::GetLogString() const {
    orvex_wstring text(u"AEColumn: ");
    orvex_wstring part;
    m_namedRelation->GetCatalogName(part);
    AEColumnAppendPart(text, part);
    m_namedRelation->GetSchemaName(part);
    AEColumnAppendPart(text, part);
    m_namedRelation->GetTableName(part);
    AEColumnAppendPart(text, part);
    GetReferencedColumn()->GetName(part);
    text += part;
    return text;
}

bool AEColumn::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_COLUMN) {
        return false;
    }
    const AEColumn* column = other->GetAsValueExpr()->GetAsColumn();
    return column->m_columnNumber == m_columnNumber && column->m_namedRelation == m_namedRelation &&
           column->m_sourceRelation == m_sourceRelation;
}

const AEColumn* AEColumn::GetAsColumn() const {
    return this;
}

AEColumn* AEColumn::GetAsColumn() {
    return this;
}

void AEColumn::SetNamedRelationalExpr(AENamedRelationalExpr* relation) {
    if (relation == nullptr) {
        ThrowSEInvalidArgument(kAEColumnUnit, __LINE__);
    }
    // The old relation may hold the last count on this node: keep it alive across the move.
    Retain();
    if (m_namedRelation != nullptr) {
        m_namedRelation->RemoveColumnReference(this);
    }
    m_namedRelation = relation;
    m_namedRelation->AddColumnReference(this);
    Release();
}

DSI::IColumn* AEColumn::GetReferencedColumn() const {
    if (m_sourceRelation != nullptr && IsOuterJoinNode(m_sourceRelation->GetNodeType())) {
        return m_sourceRelation->GetColumn(m_columnNumber);
    }
    return m_namedRelation->GetColumn(m_columnNumber);
}

}  // namespace Orvex::SQLEngine
