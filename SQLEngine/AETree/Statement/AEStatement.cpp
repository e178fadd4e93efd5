#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <utility>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEStatementUnit = "AETree\\Statement\\AEStatement";
}  // namespace

AEStatement::AEStatement(const AEStatement& other) : AENode(other) {}

AEStatement::~AEStatement() {
    m_tables.clear();
    m_etParameters.clear();
    m_retainedValues.clear();
    m_retainedConditions.clear();
}

bool AEStatement::IsStatement() const {
    return true;
}

const AEStatement* AEStatement::GetAsStatement() const {
    return this;
}

AEStatement* AEStatement::GetAsStatement() {
    return this;
}

const AEAlterTable* AEStatement::GetAsAlterTable() const {
    ThrowSEInvalidOperation("GetAsAlterTable", kAEStatementUnit, __LINE__);
}

AEAlterTable* AEStatement::GetAsAlterTable() {
    ThrowSEInvalidOperation("GetAsAlterTable", kAEStatementUnit, __LINE__);
}

const AECreateIndex* AEStatement::GetAsCreateIndex() const {
    ThrowSEInvalidOperation("GetAsCreateIndex", kAEStatementUnit, __LINE__);
}

AECreateIndex* AEStatement::GetAsCreateIndex() {
    ThrowSEInvalidOperation("GetAsCreateIndex", kAEStatementUnit, __LINE__);
}

const AECreateTable* AEStatement::GetAsCreateTable() const {
    ThrowSEInvalidOperation("GetAsCreateTable", kAEStatementUnit, __LINE__);
}

AECreateTable* AEStatement::GetAsCreateTable() {
    ThrowSEInvalidOperation("GetAsCreateTable", kAEStatementUnit, __LINE__);
}

const AECreateView* AEStatement::GetAsCreateView() const {
    ThrowSEInvalidOperation("GetAsCreateView", kAEStatementUnit, __LINE__);
}

AECreateView* AEStatement::GetAsCreateView() {
    ThrowSEInvalidOperation("GetAsCreateView", kAEStatementUnit, __LINE__);
}

const AEDropIndex* AEStatement::GetAsDropIndex() const {
    ThrowSEInvalidOperation("GetAsDropIndex", kAEStatementUnit, __LINE__);
}

AEDropIndex* AEStatement::GetAsDropIndex() {
    ThrowSEInvalidOperation("GetAsDropIndex", kAEStatementUnit, __LINE__);
}

const AEDropTable* AEStatement::GetAsDropTable() const {
    ThrowSEInvalidOperation("GetAsDropTable", kAEStatementUnit, __LINE__);
}

AEDropTable* AEStatement::GetAsDropTable() {
    ThrowSEInvalidOperation("GetAsDropTable", kAEStatementUnit, __LINE__);
}

const AEDropView* AEStatement::GetAsDropView() const {
    ThrowSEInvalidOperation("GetAsDropView", kAEStatementUnit, __LINE__);
}

AEDropView* AEStatement::GetAsDropView() {
    ThrowSEInvalidOperation("GetAsDropView", kAEStatementUnit, __LINE__);
}

const AEGrant* AEStatement::GetAsGrant() const {
    ThrowSEInvalidOperation("GetAsGrant", kAEStatementUnit, __LINE__);
}

AEGrant* AEStatement::GetAsGrant() {
    ThrowSEInvalidOperation("GetAsGrant", kAEStatementUnit, __LINE__);
}

const AEInsert* AEStatement::GetAsInsert() const {
    ThrowSEInvalidOperation("GetAsInsert", kAEStatementUnit, __LINE__);
}

AEInsert* AEStatement::GetAsInsert() {
    ThrowSEInvalidOperation("GetAsInsert", kAEStatementUnit, __LINE__);
}

const AEInsertDefaults* AEStatement::GetAsInsertDefaults() const {
    ThrowSEInvalidOperation("GetAsInsertDefaults", kAEStatementUnit, __LINE__);
}

AEInsertDefaults* AEStatement::GetAsInsertDefaults() {
    ThrowSEInvalidOperation("GetAsInsertDefaults", kAEStatementUnit, __LINE__);
}

const AEProcedure* AEStatement::GetAsProcedure() const {
    ThrowSEInvalidOperation("GetAsProcedure", kAEStatementUnit, __LINE__);
}

AEProcedure* AEStatement::GetAsProcedure() {
    ThrowSEInvalidOperation("GetAsProcedure", kAEStatementUnit, __LINE__);
}

const AEQuery* AEStatement::GetAsQuery() const {
    ThrowSEInvalidOperation("GetAsQuery", kAEStatementUnit, __LINE__);
}

AEQuery* AEStatement::GetAsQuery() {
    ThrowSEInvalidOperation("GetAsQuery", kAEStatementUnit, __LINE__);
}

const AERevoke* AEStatement::GetAsRevoke() const {
    ThrowSEInvalidOperation("GetAsRevoke", kAEStatementUnit, __LINE__);
}

AERevoke* AEStatement::GetAsRevoke() {
    ThrowSEInvalidOperation("GetAsRevoke", kAEStatementUnit, __LINE__);
}

const AESearchedDelete* AEStatement::GetAsSearchedDelete() const {
    ThrowSEInvalidOperation("GetAsSearchedDelete", kAEStatementUnit, __LINE__);
}

AESearchedDelete* AEStatement::GetAsSearchedDelete() {
    ThrowSEInvalidOperation("GetAsSearchedDelete", kAEStatementUnit, __LINE__);
}

const AESearchedUpdate* AEStatement::GetAsSearchedUpdate() const {
    ThrowSEInvalidOperation("GetAsSearchedUpdate", kAEStatementUnit, __LINE__);
}

AESearchedUpdate* AEStatement::GetAsSearchedUpdate() {
    ThrowSEInvalidOperation("GetAsSearchedUpdate", kAEStatementUnit, __LINE__);
}

const AESetCatalog* AEStatement::GetAsSetCatalog() const {
    ThrowSEInvalidOperation("GetAsSetCatalog", kAEStatementUnit, __LINE__);
}

AESetCatalog* AEStatement::GetAsSetCatalog() {
    ThrowSEInvalidOperation("GetAsSetCatalog", kAEStatementUnit, __LINE__);
}

const AESetSchema* AEStatement::GetAsSetSchema() const {
    ThrowSEInvalidOperation("GetAsSetSchema", kAEStatementUnit, __LINE__);
}

AESetSchema* AEStatement::GetAsSetSchema() {
    ThrowSEInvalidOperation("GetAsSetSchema", kAEStatementUnit, __LINE__);
}

void AEStatement::RetainBooleanExpr(Support::AutoPtr<AEBooleanExpr> condition) {
    // Taken by value: should the append fail to allocate, the parameter still deletes the condition.
    m_retainedConditions.emplace_back();
    m_retainedConditions.back() = std::move(condition);
}

void AEStatement::RetainValueExpr(Support::SharedPtr<AEValueExpr> value) {
    m_retainedValues.push_back(std::move(value));
}

void AEStatement::RegisterETParameter(uint16_t parameterNumber, ETParameter* parameter) {
    if (!m_etParameters.emplace(parameterNumber, parameter).second) {
        ThrowSEInvalidArgument(kAEStatementUnit, __LINE__);
    }
}

std::vector<AEParameter*> AEStatement::GetDynamicParameters() {
    std::vector<AEParameter*> parameters;
    for (AETreeWalker walker(this); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PARAMETER) {
            parameters.push_back(node->GetAsValueExpr()->GetAsParameter());
        }
    }
    return parameters;
}

const std::vector<AETable*>& AEStatement::GetTablesWithNeededColumns() {
    if (!m_tables.empty()) {
        return m_tables;
    }
    for (AETreeWalker walker(this); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() != AE_NT_TABLE) {
            continue;
        }
        AETable* table = node->GetAsRelationalExpr()->GetAsTable();
        const auto& references = table->GetColumnReferences();
        for (const Support::SharedPtr<AEColumn>& column : references) {
            column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
        }
        if (!references.empty()) {
            m_tables.push_back(table);
        }
    }
    return m_tables;
}

void AEStatement::ResetExecutionState() {
    m_retainedConditions.clear();
    m_retainedValues.clear();
    m_etParameters.clear();
    for (AETreeWalker walker(this); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->IsValueExpr()) {
            node->GetAsValueExpr()->SetETValueExpr(nullptr);
        } else if (node->IsRelationalExpr()) {
            node->GetAsRelationalExpr()->SetETRelationalExpr(nullptr);
        }
    }
}

}  // namespace Orvex::SQLEngine
