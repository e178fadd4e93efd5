#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include <cstddef>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAERelationalExprUnit = "AETree\\Relational\\AERelationalExpr";
constexpr std::size_t kAERelationalExprReferenceRoom = 8;
}  // namespace

AERelationalExpr::AERelationalExpr() = default;

AERelationalExpr::AERelationalExpr(const AERelationalExpr& other)
    : AEQueryOperation(other),
      m_copySource(const_cast<AERelationalExpr*>(&other)),
      m_isOuterJoinOperand(other.m_isOuterJoinOperand) {}

AERelationalExpr::~AERelationalExpr() = default;

IIndexMetadataList* AERelationalExpr::GetIndexMetadataList() {
    if (!m_indexMetadataList) {
        m_indexMetadataList.reset(new DSIExtIndexMetadataList(false));
    }
    return m_indexMetadataList.get();
}

bool AERelationalExpr::IsRelationalExpr() const {
    return true;
}

const AERelationalExpr* AERelationalExpr::GetAsRelationalExpr() const {
    return this;
}

AERelationalExpr* AERelationalExpr::GetAsRelationalExpr() {
    return this;
}

bool AERelationalExpr::IsBinaryRelationalExpr() const {
    return false;
}

bool AERelationalExpr::IsUnaryRelationalExpr() const {
    return false;
}

bool AERelationalExpr::IsNamedRelationalExpr() const {
    return false;
}

const AEBinaryRelationalExpr* AERelationalExpr::GetAsBinaryRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsBinaryRelationalExpr", kAERelationalExprUnit, __LINE__);
}

AEBinaryRelationalExpr* AERelationalExpr::GetAsBinaryRelationalExpr() {
    ThrowSEInvalidOperation("GetAsBinaryRelationalExpr", kAERelationalExprUnit, __LINE__);
}

const AEUnaryRelationalExpr* AERelationalExpr::GetAsUnaryRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsUnaryRelationalExpr", kAERelationalExprUnit, __LINE__);
}

AEUnaryRelationalExpr* AERelationalExpr::GetAsUnaryRelationalExpr() {
    ThrowSEInvalidOperation("GetAsUnaryRelationalExpr", kAERelationalExprUnit, __LINE__);
}

const AENamedRelationalExpr* AERelationalExpr::GetAsNamedRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsNamedRelationalExpr", kAERelationalExprUnit, __LINE__);
}

AENamedRelationalExpr* AERelationalExpr::GetAsNamedRelationalExpr() {
    ThrowSEInvalidOperation("GetAsNamedRelationalExpr", kAERelationalExprUnit, __LINE__);
}

const AEAggregate* AERelationalExpr::GetAsAggregate() const {
    ThrowSEInvalidOperation("GetAsAggregate", kAERelationalExprUnit, __LINE__);
}

AEAggregate* AERelationalExpr::GetAsAggregate() {
    ThrowSEInvalidOperation("GetAsAggregate", kAERelationalExprUnit, __LINE__);
}

const AECrossJoin* AERelationalExpr::GetAsCrossJoin() const {
    ThrowSEInvalidOperation("GetAsCrossJoin", kAERelationalExprUnit, __LINE__);
}

AECrossJoin* AERelationalExpr::GetAsCrossJoin() {
    ThrowSEInvalidOperation("GetAsCrossJoin", kAERelationalExprUnit, __LINE__);
}

const AEDistinct* AERelationalExpr::GetAsDistinct() const {
    ThrowSEInvalidOperation("GetAsDistinct", kAERelationalExprUnit, __LINE__);
}

AEDistinct* AERelationalExpr::GetAsDistinct() {
    ThrowSEInvalidOperation("GetAsDistinct", kAERelationalExprUnit, __LINE__);
}

const AEDummyTable* AERelationalExpr::GetAsDummyTable() const {
    ThrowSEInvalidOperation("GetAsDummyTable", kAERelationalExprUnit, __LINE__);
}

AEDummyTable* AERelationalExpr::GetAsDummyTable() {
    ThrowSEInvalidOperation("GetAsDummyTable", kAERelationalExprUnit, __LINE__);
}

const AEExcept* AERelationalExpr::GetAsExcept() const {
    ThrowSEInvalidOperation("GetAsExcept", kAERelationalExprUnit, __LINE__);
}

AEExcept* AERelationalExpr::GetAsExcept() {
    ThrowSEInvalidOperation("GetAsExcept", kAERelationalExprUnit, __LINE__);
}

const AEIntersect* AERelationalExpr::GetAsIntersect() const {
    ThrowSEInvalidOperation("GetAsIntersect", kAERelationalExprUnit, __LINE__);
}

AEIntersect* AERelationalExpr::GetAsIntersect() {
    ThrowSEInvalidOperation("GetAsIntersect", kAERelationalExprUnit, __LINE__);
}

const AEJoin* AERelationalExpr::GetAsJoin() const {
    ThrowSEInvalidOperation("GetAsJoin", kAERelationalExprUnit, __LINE__);
}

AEJoin* AERelationalExpr::GetAsJoin() {
    ThrowSEInvalidOperation("GetAsJoin", kAERelationalExprUnit, __LINE__);
}

const AEProcedure* AERelationalExpr::GetAsProcedure() const {
    ThrowSEInvalidOperation("GetAsProcedure", kAERelationalExprUnit, __LINE__);
}

AEProcedure* AERelationalExpr::GetAsProcedure() {
    ThrowSEInvalidOperation("GetAsProcedure", kAERelationalExprUnit, __LINE__);
}

const AEProject* AERelationalExpr::GetAsProject() const {
    ThrowSEInvalidOperation("GetAsProject", kAERelationalExprUnit, __LINE__);
}

AEProject* AERelationalExpr::GetAsProject() {
    ThrowSEInvalidOperation("GetAsProject", kAERelationalExprUnit, __LINE__);
}

const AESelect* AERelationalExpr::GetAsSelect() const {
    ThrowSEInvalidOperation("GetAsSelect", kAERelationalExprUnit, __LINE__);
}

AESelect* AERelationalExpr::GetAsSelect() {
    ThrowSEInvalidOperation("GetAsSelect", kAERelationalExprUnit, __LINE__);
}

const AESubQuery* AERelationalExpr::GetAsSubQuery() const {
    ThrowSEInvalidOperation("GetAsSubQuery", kAERelationalExprUnit, __LINE__);
}

AESubQuery* AERelationalExpr::GetAsSubQuery() {
    ThrowSEInvalidOperation("GetAsSubQuery", kAERelationalExprUnit, __LINE__);
}

const AETable* AERelationalExpr::GetAsTable() const {
    ThrowSEInvalidOperation("GetAsTable", kAERelationalExprUnit, __LINE__);
}

AETable* AERelationalExpr::GetAsTable() {
    ThrowSEInvalidOperation("GetAsTable", kAERelationalExprUnit, __LINE__);
}

const AETableConstructor* AERelationalExpr::GetAsTableConstructor() const {
    ThrowSEInvalidOperation("GetAsTableConstructor", kAERelationalExprUnit, __LINE__);
}

AETableConstructor* AERelationalExpr::GetAsTableConstructor() {
    ThrowSEInvalidOperation("GetAsTableConstructor", kAERelationalExprUnit, __LINE__);
}

const AETop* AERelationalExpr::GetAsTop() const {
    ThrowSEInvalidOperation("GetAsTop", kAERelationalExprUnit, __LINE__);
}

AETop* AERelationalExpr::GetAsTop() {
    ThrowSEInvalidOperation("GetAsTop", kAERelationalExprUnit, __LINE__);
}

const AEUnion* AERelationalExpr::GetAsUnion() const {
    ThrowSEInvalidOperation("GetAsUnion", kAERelationalExprUnit, __LINE__);
}

AEUnion* AERelationalExpr::GetAsUnion() {
    ThrowSEInvalidOperation("GetAsUnion", kAERelationalExprUnit, __LINE__);
}

const AEInsertionTable* AERelationalExpr::GetAsInsertionTable() const {
    ThrowSEInvalidOperation("GetAsInsertionTable", kAERelationalExprUnit, __LINE__);
}

AEInsertionTable* AERelationalExpr::GetAsInsertionTable() {
    ThrowSEInvalidOperation("GetAsInsertionTable", kAERelationalExprUnit, __LINE__);
}

void AERelationalExpr::SetIsOuterJoinOperand(bool isOuterJoinOperand) {
    m_isOuterJoinOperand = isOuterJoinOperand;
}

bool AERelationalExpr::IsOuterJoinOperand() const {
    return m_isOuterJoinOperand;
}

bool AERelationalExpr::FindQColumn(const QualifiedColumnName&, bool, AEColumnInfo&) {
    ThrowSEInvalidOperation("FindQColumn", kAERelationalExprUnit, __LINE__);
}

// Room for a few at the first: a statement's references to one table (a star names each column) otherwise
// regrow the list at the first, second, third and fifth.
void AERelationalExpr::AddColumnReference(AEColumn* column) {
    if (m_columnReferences.empty()) {
        m_columnReferences.reserve(kAERelationalExprReferenceRoom);
    }
    column->SetReferenceSlot(m_columnReferences.size());
    m_columnReferences.emplace_back(column);
}

const std::vector<Support::SharedPtr<AEColumn>>& AERelationalExpr::GetColumnReferences() const {
    return m_columnReferences;
}

// The column's slot first: a copied statement moves each of its columns from the original relation,
// and searching the list for each cost the square of their count. Order among registrations means
// nothing, so the last one fills the gap.
void AERelationalExpr::RemoveColumnReference(AEColumn* column) {
    size_t slot = column->GetReferenceSlot();
    if (slot >= m_columnReferences.size() || m_columnReferences[slot].Get() != column) {
        slot = 0;
        while (slot < m_columnReferences.size() && m_columnReferences[slot].Get() != column) {
            ++slot;
        }
        if (slot == m_columnReferences.size()) {
            return;
        }
    }
    if (slot + 1 != m_columnReferences.size()) {
        m_columnReferences[slot] = std::move(m_columnReferences.back());
        m_columnReferences[slot]->SetReferenceSlot(slot);
    }
    m_columnReferences.pop_back();
}

void AERelationalExpr::SetColumnsSourceRelation(ETRelationalExpr* relation) {
    for (const Support::SharedPtr<AEColumn>& column : m_columnReferences) {
        column->SetSourceRelation(relation);
    }
    for (uint64_t i = 0; i < GetNumChildren(); ++i) {
        AENode* child = GetChild(i);
        if (child != nullptr && child->IsRelationalExpr()) {
            child->GetAsRelationalExpr()->SetColumnsSourceRelation(relation);
        }
    }
}

}  // namespace Orvex::SQLEngine
