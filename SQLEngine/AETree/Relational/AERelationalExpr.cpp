#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kUnit = "AETree\\Relational\\AERelationalExpr";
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
    ThrowSEInvalidOperation("GetAsBinaryRelationalExpr", kUnit, __LINE__);
}

AEBinaryRelationalExpr* AERelationalExpr::GetAsBinaryRelationalExpr() {
    ThrowSEInvalidOperation("GetAsBinaryRelationalExpr", kUnit, __LINE__);
}

const AEUnaryRelationalExpr* AERelationalExpr::GetAsUnaryRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsUnaryRelationalExpr", kUnit, __LINE__);
}

AEUnaryRelationalExpr* AERelationalExpr::GetAsUnaryRelationalExpr() {
    ThrowSEInvalidOperation("GetAsUnaryRelationalExpr", kUnit, __LINE__);
}

const AENamedRelationalExpr* AERelationalExpr::GetAsNamedRelationalExpr() const {
    ThrowSEInvalidOperation("GetAsNamedRelationalExpr", kUnit, __LINE__);
}

AENamedRelationalExpr* AERelationalExpr::GetAsNamedRelationalExpr() {
    ThrowSEInvalidOperation("GetAsNamedRelationalExpr", kUnit, __LINE__);
}

const AEAggregate* AERelationalExpr::GetAsAggregate() const {
    ThrowSEInvalidOperation("GetAsAggregate", kUnit, __LINE__);
}

AEAggregate* AERelationalExpr::GetAsAggregate() {
    ThrowSEInvalidOperation("GetAsAggregate", kUnit, __LINE__);
}

const AECrossJoin* AERelationalExpr::GetAsCrossJoin() const {
    ThrowSEInvalidOperation("GetAsCrossJoin", kUnit, __LINE__);
}

AECrossJoin* AERelationalExpr::GetAsCrossJoin() {
    ThrowSEInvalidOperation("GetAsCrossJoin", kUnit, __LINE__);
}

const AEDistinct* AERelationalExpr::GetAsDistinct() const {
    ThrowSEInvalidOperation("GetAsDistinct", kUnit, __LINE__);
}

AEDistinct* AERelationalExpr::GetAsDistinct() {
    ThrowSEInvalidOperation("GetAsDistinct", kUnit, __LINE__);
}

const AEDummyTable* AERelationalExpr::GetAsDummyTable() const {
    ThrowSEInvalidOperation("GetAsDummyTable", kUnit, __LINE__);
}

AEDummyTable* AERelationalExpr::GetAsDummyTable() {
    ThrowSEInvalidOperation("GetAsDummyTable", kUnit, __LINE__);
}

const AEExcept* AERelationalExpr::GetAsExcept() const {
    ThrowSEInvalidOperation("GetAsExcept", kUnit, __LINE__);
}

AEExcept* AERelationalExpr::GetAsExcept() {
    ThrowSEInvalidOperation("GetAsExcept", kUnit, __LINE__);
}

const AEIntersect* AERelationalExpr::GetAsIntersect() const {
    ThrowSEInvalidOperation("GetAsIntersect", kUnit, __LINE__);
}

AEIntersect* AERelationalExpr::GetAsIntersect() {
    ThrowSEInvalidOperation("GetAsIntersect", kUnit, __LINE__);
}

const AEJoin* AERelationalExpr::GetAsJoin() const {
    ThrowSEInvalidOperation("GetAsJoin", kUnit, __LINE__);
}

AEJoin* AERelationalExpr::GetAsJoin() {
    ThrowSEInvalidOperation("GetAsJoin", kUnit, __LINE__);
}

const AEProcedure* AERelationalExpr::GetAsProcedure() const {
    ThrowSEInvalidOperation("GetAsProcedure", kUnit, __LINE__);
}

AEProcedure* AERelationalExpr::GetAsProcedure() {
    ThrowSEInvalidOperation("GetAsProcedure", kUnit, __LINE__);
}

const AEProject* AERelationalExpr::GetAsProject() const {
    ThrowSEInvalidOperation("GetAsProject", kUnit, __LINE__);
}

AEProject* AERelationalExpr::GetAsProject() {
    ThrowSEInvalidOperation("GetAsProject", kUnit, __LINE__);
}

const AESelect* AERelationalExpr::GetAsSelect() const {
    ThrowSEInvalidOperation("GetAsSelect", kUnit, __LINE__);
}

AESelect* AERelationalExpr::GetAsSelect() {
    ThrowSEInvalidOperation("GetAsSelect", kUnit, __LINE__);
}

const AESubQuery* AERelationalExpr::GetAsSubQuery() const {
    ThrowSEInvalidOperation("GetAsSubQuery", kUnit, __LINE__);
}

AESubQuery* AERelationalExpr::GetAsSubQuery() {
    ThrowSEInvalidOperation("GetAsSubQuery", kUnit, __LINE__);
}

const AETable* AERelationalExpr::GetAsTable() const {
    ThrowSEInvalidOperation("GetAsTable", kUnit, __LINE__);
}

AETable* AERelationalExpr::GetAsTable() {
    ThrowSEInvalidOperation("GetAsTable", kUnit, __LINE__);
}

const AETableConstructor* AERelationalExpr::GetAsTableConstructor() const {
    ThrowSEInvalidOperation("GetAsTableConstructor", kUnit, __LINE__);
}

AETableConstructor* AERelationalExpr::GetAsTableConstructor() {
    ThrowSEInvalidOperation("GetAsTableConstructor", kUnit, __LINE__);
}

const AETop* AERelationalExpr::GetAsTop() const {
    ThrowSEInvalidOperation("GetAsTop", kUnit, __LINE__);
}

AETop* AERelationalExpr::GetAsTop() {
    ThrowSEInvalidOperation("GetAsTop", kUnit, __LINE__);
}

const AEUnion* AERelationalExpr::GetAsUnion() const {
    ThrowSEInvalidOperation("GetAsUnion", kUnit, __LINE__);
}

AEUnion* AERelationalExpr::GetAsUnion() {
    ThrowSEInvalidOperation("GetAsUnion", kUnit, __LINE__);
}

const AEInsertionTable* AERelationalExpr::GetAsInsertionTable() const {
    ThrowSEInvalidOperation("GetAsInsertionTable", kUnit, __LINE__);
}

AEInsertionTable* AERelationalExpr::GetAsInsertionTable() {
    ThrowSEInvalidOperation("GetAsInsertionTable", kUnit, __LINE__);
}

void AERelationalExpr::SetIsOuterJoinOperand(bool isOuterJoinOperand) {
    m_isOuterJoinOperand = isOuterJoinOperand;
}

bool AERelationalExpr::IsOuterJoinOperand() const {
    return m_isOuterJoinOperand;
}

bool AERelationalExpr::FindQColumn(const QualifiedColumnName&, bool, AEColumnInfo&) {
    ThrowSEInvalidOperation("FindQColumn", kUnit, __LINE__);
}

void AERelationalExpr::AddColumnReference(AEColumn* column) {
    m_columnReferences.emplace_back(column);
}

const std::vector<Support::SharedPtr<AEColumn>>& AERelationalExpr::GetColumnReferences() const {
    return m_columnReferences;
}

void AERelationalExpr::RemoveColumnReference(AEColumn* column) {
    for (auto it = m_columnReferences.begin(); it != m_columnReferences.end(); ++it) {
        if (it->Get() == column) {
            m_columnReferences.erase(it);
            return;
        }
    }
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
