#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEDmlStatementBuilder.h"

#include <cstdint>
#include <utility>

#include "DSI/IColumns.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEClauseKind.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEInsertionTableBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEInlineBufferT.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

constexpr const char* kDmlUnit = "AEBuilder\\Statement\\AEDmlStatementBuilder";

// The open mode of a table whose rows the statement changes.
constexpr int32_t kDmlOpenForModification = 1;

enum DmlStatementKind { kDmlDelete, kDmlUpdate, kDmlInsert };

// The names the writability check reports, made once: every statement would otherwise decode its own.
const Support::orvex_wstring& DmlStatementName(DmlStatementKind kind) {
    static const Support::orvex_wstring s_names[] = {Support::orvex_wstring(u"DELETE"),
                                                     Support::orvex_wstring(u"UPDATE"),
                                                     Support::orvex_wstring(u"INSERT")};
    return s_names[kind];
}

bool IsDmlNull(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL;
}

bool IsDmlNonTerminal(const PSParseNode* node, PSNonTerminalType type) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == type;
}

}  // namespace

void AEDmlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_DELETE_STATEMENT_SEARCHED:
        BuildSearchedDelete(node);
        return;
    case PS_NT_INSERT_STATEMENT:
        BuildInsert(node);
        return;
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
        BuildSearchedUpdate(node);
        return;
    default:
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
}

AutoPtr<AETable> AEDmlStatementBuilder::BuildTargetTable(PSParseNode* tableName, AEQueryScope& scope) {
    if (!IsDmlNonTerminal(tableName, PS_NT_TABLE_NAME)) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    scope.SetOpenType(kDmlOpenForModification);
    scope.SetCurrentClause(AE_CLAUSE_NONE);
    AETableNameBuilder tableBuilder(&scope, false);
    AutoPtr<AERelationalExpr> target = tableBuilder.Build(tableName);
    if (target->GetNodeType() != AE_NT_TABLE) {
        ThrowAEInvalidAet(kDmlUnit, __LINE__);
    }
    return AutoPtr<AETable>(target.release()->GetAsTable());
}

AutoPtr<AEBooleanExpr> AEDmlStatementBuilder::BuildCondition(PSParseNode* whereClause, AEQueryScope& scope) {
    if (IsDmlNull(whereClause)) {
        return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
    }
    if (!IsDmlNonTerminal(whereClause, PS_NT_WHERE_CLAUSE)) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    scope.SetCurrentClause(AE_CLAUSE_WHERE);
    AEWhereSearchCondBuilder conditionBuilder(&scope);
    return conditionBuilder.Build(whereClause);
}

void AEDmlStatementBuilder::BuildSearchedDelete(PSNonTerminalParseNode* node) {
    AEUtils::CheckDataEngineWritable(GetDataEngine()->GetContext(), DmlStatementName(kDmlDelete));
    if (node->GetChildCount() != 2 || IsDmlNull(node->GetChild(0))) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    AEQueryScope scope(GetDataEngine());
    AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), scope);
    AutoPtr<AEBooleanExpr> condition = BuildCondition(node->GetChild(1), scope);
    m_result.reset(new AESearchedDelete(std::move(table), std::move(condition)));
}

void AEDmlStatementBuilder::BuildSearchedUpdate(PSNonTerminalParseNode* node) {
    AEUtils::CheckDataEngineWritable(GetDataEngine()->GetContext(), DmlStatementName(kDmlUpdate));
    if (node->GetChildCount() != 3 || IsDmlNull(node->GetChild(0)) || IsDmlNull(node->GetChild(1))) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    AEQueryScope scope(GetDataEngine());
    AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), scope);
    AutoPtr<AESetClauseList> setClauses = BuildSetClauseList(node->GetChild(1), scope);
    AutoPtr<AEBooleanExpr> condition = BuildCondition(node->GetChild(2), scope);
    m_result.reset(new AESearchedUpdate(std::move(table), std::move(setClauses), std::move(condition)));
}

AutoPtr<AESetClauseList> AEDmlStatementBuilder::BuildSetClauseList(PSParseNode* setList,
                                                                   AEQueryScope& scope) {
    if (IsDmlNull(setList) || setList->GetChildCount() == 0) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    AutoPtr<AESetClauseList> clauses(new AESetClauseList());
    AEColumnBuilder columnBuilder(&scope);
    AEValueExprBuilder valueBuilder(&scope);
    const uint64_t count = setList->GetChildCount();
    clauses->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* clause = setList->GetChild(i);
        if (clause->GetChildCount() != 2) {
            ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
        }
        SharedPtr<AEValueExpr> target = columnBuilder.Build(clause->GetChild(0));
        if (target->GetNodeType() != AE_NT_COLUMN) {
            ThrowAEInvalidAet(kDmlUnit, __LINE__);
        }
        SharedPtr<AEColumn> column(target->GetAsColumn());
        SharedPtr<AEValueExpr> value = valueBuilder.Build(clause->GetChild(1));
        clauses->AddNode(SharedPtr<AESetClause>(new AESetClause(std::move(column), std::move(value))));
    }
    clauses->Validate();
    return clauses;
}

void AEDmlStatementBuilder::BuildInsert(PSNonTerminalParseNode* node) {
    DSIExtDataEngineContext* context = GetDataEngine()->GetContext();
    AEUtils::CheckDataEngineWritable(context, DmlStatementName(kDmlInsert));
    if (node->GetChildCount() != 2 || IsDmlNull(node->GetChild(0)) || IsDmlNull(node->GetChild(1))) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    AEQueryScope scope(GetDataEngine());
    AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), scope);
    PSParseNode* insertList = node->GetChild(1);
    // DEFAULT VALUES comes as a flag that carries the insert list's type.
    if (insertList->GetDataType() == PS_DT_FLAG) {
        if (insertList->GetNonTerminalType() != PS_NT_INSERT_LIST ||
            insertList->GetFlagValue() != PS_FLAG_DEFAULT) {
            ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
        }
        m_result.reset(new AEInsertDefaults(std::move(table)));
        return;
    }
    if (!IsDmlNonTerminal(insertList, PS_NT_INSERT_LIST) || insertList->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
    }
    AutoPtr<AEValueList> columns = BuildInsertColumnList(insertList->GetChild(0), scope);
    AutoPtr<DSI::IColumns> targets;
    const uint64_t named = columns->GetNumChildren();
    if (named > 0) {
        AEInlineBufferT<uint16_t, 16> indexes;
        for (uint64_t i = 0; i < named; ++i) {
            indexes.PushBack(columns->GetValue(i)->GetAsColumn()->GetColumnNum());
        }
        targets = table->GetColumnsViewForIndexes(indexes.GetData(), indexes.GetSize());
    } else {
        targets = table->GetColumnsView();
    }
    // The source is built where the target table is not visible: a query reads only what it names.
    AEQueryScope sourceScope(GetDataEngine());
    sourceScope.SetCurrentClause(AE_CLAUSE_NONE);
    PSParseNode* source = insertList->GetChild(1);
    AutoPtr<AERelationalExpr> rows;
    if (IsDmlNonTerminal(source, PS_NT_TABLE_VALUE_LIST)) {
        AEInsertionTableBuilder rowsBuilder(&sourceScope, std::move(targets));
        rows = rowsBuilder.Build(source);
    } else {
        AERelationalExprBuilder queryBuilder(&sourceScope, true);
        rows = queryBuilder.Build(source);
    }
    m_result.reset(new AEInsert(std::move(table), std::move(columns), std::move(rows), context));
}

AutoPtr<AEValueList> AEDmlStatementBuilder::BuildInsertColumnList(PSParseNode* columnList,
                                                                  AEQueryScope& scope) {
    AutoPtr<AEValueList> columns(new AEValueList());
    if (IsDmlNull(columnList)) {
        return columns;
    }
    AEColumnBuilder columnBuilder(&scope);
    const uint64_t count = columnList->GetChildCount();
    columns->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* name = columnList->GetChild(i);
        if (name->GetDataType() != PS_DT_IDENTIFIER) {
            ThrowSEInvalidParseTree(kDmlUnit, __LINE__);
        }
        columns->AddNode(columnBuilder.Build(name));
    }
    return columns;
}

}  // namespace Orvex::SQLEngine
