#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEQuerySpecBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEColumnInfo.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEGroupListBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/AESortSpecListBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableRefListBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AESelectListBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprComposer.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprOuterRefProcessor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SharedPtr;

namespace {

constexpr const char* kQuerySpecBuilderUnit = "AEBuilder\\Relational\\AEQuerySpecBuilder";

bool IsAbsentClause(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL;
}

bool IsQuerySpecNonTerminal(const PSParseNode* node, PSNonTerminalType type) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == type;
}

[[noreturn]] void ThrowQuerySpecParseTree(int32_t line) {
    ThrowSEInvalidParseTree(kQuerySpecBuilderUnit, line);
}

}  // namespace

AEQuerySpecBuilder::AEQuerySpecBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kQuerySpecBuilderUnit, __LINE__);
    }
}

void AEQuerySpecBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_SELECT_STATEMENT || node->GetChildCount() != 7) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_FROM);
    if (IsAbsentClause(node->GetChild(3))) {
        m_result.reset(new AEDummyTable);
    } else {
        m_result = AETableRefListBuilder(scope).Build(node->GetChild(3));
    }
    if (!IsAbsentClause(node->GetChild(4))) {
        BuildWhereClause(node->GetChild(4));
    }
    if (!IsAbsentClause(node->GetChild(5))) {
        BuildGroupByClause(node->GetChild(5), node->GetChild(2));
    }
    if (!IsAbsentClause(node->GetChild(6))) {
        BuildHavingClause(node->GetChild(6));
    }
    const PSParseNode* quantifier = node->GetChild(0);
    scope->SetDistinct(quantifier->GetDataType() == PS_DT_FLAG &&
                       quantifier->GetFlagValue() == PS_FLAG_DISTINCT);
    BuildSelectList(node->GetChild(2));
    BuildAggregation();
    NameUnnamedColumns();
    if (scope->IsDistinct()) {
        m_result.reset(new AEDistinct(std::move(m_result)));
    }
    if (!IsAbsentClause(node->GetChild(1))) {
        BuildSelectLimit(node->GetChild(1));
    }
}

void AEQuerySpecBuilder::BuildWhereClause(PSParseNode* node) {
    if (!IsQuerySpecNonTerminal(node, PS_NT_WHERE_CLAUSE)) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_WHERE);
    AutoPtr<AEBooleanExpr> condition = AEWhereSearchCondBuilder(scope).Build(node);
    // Only a block that read an enclosing block's column has outer references to rewrite. The flag is
    // raised as such a column resolves, so it covers every clause built so far.
    if (scope->HasOuterReference()) {
        AEBooleanExprOuterRefProcessor::Process(condition.get(), scope);
    }
    m_result.reset(new AESelect(std::move(m_result), std::move(condition)));
}

void AEQuerySpecBuilder::BuildGroupByClause(PSParseNode* node, PSParseNode* selectList) {
    if (IsAbsentClause(selectList) || selectList->GetDataType() != PS_DT_NONTERMINAL ||
        !IsQuerySpecNonTerminal(node, PS_NT_GROUP_BY) || node->GetChildCount() != 1 ||
        !IsQuerySpecNonTerminal(node->GetChild(0), PS_NT_GROUPBY_EXPRESSION_LIST)) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    PSParseNode* list = node->GetChild(0);
    AESemantics::CheckNoDynamicParameters(list, u"GROUP BY");
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_GROUP_BY);
    AEGroupListBuilder builder(scope, selectList->GetAsNonTerminalParseNode());
    m_groupingList = builder.Build(list);
    m_groupingMap = builder.GetPositionMap();
}

void AEQuerySpecBuilder::BuildHavingClause(PSParseNode* node) {
    if (!IsQuerySpecNonTerminal(node, PS_NT_HAVING) || node->GetChildCount() != 1 ||
        IsAbsentClause(node->GetChild(0))) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_HAVING);
    m_havingCondition = AEBooleanExprBuilder(scope).Build(node->GetChild(0));
    if (scope->HasOuterReference()) {
        AEBooleanExprOuterRefProcessor::Process(m_havingCondition.get(), scope);
    }
    AEBooleanExprProcessor::Process(m_havingCondition.get(), scope);
}

void AEQuerySpecBuilder::BuildSelectList(PSParseNode* node) {
    if (IsAbsentClause(node)) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_SELECT_LIST);
    m_selectList = AESelectListBuilder(scope).Build(node);
    scope->SetSelectColumnCount(static_cast<uint16_t>(m_selectList->GetNumChildren()));
    scope->SetProjectionNeeded();
    if (scope->GetSortSpecListNode() != nullptr) {
        BuildOrderByList(scope->GetSortSpecListNode());
    }
    if (scope->HasOuterReference()) {
        AEValueExprOuterRefProcessor::ProcessList(m_selectList.get(), scope);
    }
    if (!scope->HasAggregates()) {
        // Without an aggregate node in the list the walk finds no mix to refuse and nothing to compose.
        if (!scope->HasBuiltAggregate()) {
            return;
        }
        AEColumn* column = nullptr;
        if (AESemantics::CheckGroupingColumn(m_selectList.get(), scope, column) != 1) {
            return;
        }
        const std::vector<AEValueExpr*>& pending = scope->GetPendingOuterReferences();
        if (!pending.empty()) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::NonGroupingColInSelList),
                                      {AEUtils::GetColumnDisplayName(pending.front())});
        }
    }
    AEValueExprComposer::ComposeList(m_selectList.get(), scope);
}

void AEQuerySpecBuilder::BuildOrderByList(PSParseNode* node) {
    if (!IsQuerySpecNonTerminal(node, PS_NT_SORT_SPECIFICATION_LIST)) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    scope->SetCurrentClause(AE_CLAUSE_ORDER_BY);
    AESortSpecListBuilder builder(scope, m_selectList.get());
    AutoPtr<AEValueList> keys = builder.Build(node);
    AutoPtr<AESortSpecList> specs = builder.TakeSortSpecs();
    for (uint64_t i = 0; i < specs->size(); ++i) {
        if ((*specs)[i].m_columnNumber == AE_NO_COLUMN) {
            ResolveSortColumn((*specs)[i], keys->GetValue(i));
        }
    }
    scope->SetSortSpec(std::move(specs));
}

void AEQuerySpecBuilder::ResolveSortColumn(AESortSpec& spec, AEValueExpr* key) {
    const uint64_t count = m_selectList->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        if (m_selectList->GetValue(i)->IsEqual(key)) {
            spec.m_columnNumber = static_cast<uint16_t>(i);
            return;
        }
    }
    AEQueryScope* scope = GetQueryScope();
    if (scope->IsDistinct()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByExprNotInSelectDistinct));
    }
    if (scope->IsSetOperation()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByExprNotInSelectList));
    }
    if (count >= AE_NO_COLUMN) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByPositionNumberOutOfRange));
    }
    spec.m_columnNumber = static_cast<uint16_t>(m_selectList->AddNode(SharedPtr<AEValueExpr>(key)));
    scope->SetProjectionNeeded();
}

void AEQuerySpecBuilder::BuildAggregation() {
    AEQueryScope* scope = GetQueryScope();
    if (scope->HasAggregates()) {
        AutoPtr<AEValueList> aggregation = scope->TakeAggrList();
        AutoPtr<AEAggregate> aggregate(new AEAggregate(std::move(m_result), std::move(m_groupingList),
                                                       m_groupingMap, std::move(aggregation), scope));
        for (AEProxyColumn* proxy : scope->GetProxyColumns()) {
            proxy->SetRelationalExpr(aggregate.get());
        }
        m_result = std::move(aggregate);
    }
    // HAVING in a block that never aggregates still filters it: "HAVING 1 = 0" returns no rows.
    if (m_havingCondition != nullptr) {
        m_result.reset(new AESelect(std::move(m_result), std::move(m_havingCondition)));
    }
    if (scope->IsProjectionNeeded()) {
        m_result.reset(new AEProject(std::move(m_result), std::move(m_selectList)));
    }
}

void AEQuerySpecBuilder::NameUnnamedColumns() {
    if (m_result->GetNodeType() != AE_NT_PROJECT) {
        return;
    }
    AEValueList* list = static_cast<AEProject*>(m_result.get())->GetProjectionList();
    const uint64_t count = list->GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        AEValueExpr* item = list->GetValue(i);
        if (item->IsUnnamed()) {
            SharedPtr<AEValueExpr> named(
                new AERename(SharedPtr<AEValueExpr>(item), GetQueryScope()->GenerateExprName()));
            list->ReplaceNode(i, std::move(named));
        }
    }
}

void AEQuerySpecBuilder::BuildSelectLimit(PSParseNode* node) {
    if (!IsQuerySpecNonTerminal(node, PS_NT_SELECT_LIMIT) || node->GetChildCount() != 2) {
        ThrowQuerySpecParseTree(__LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    if (scope->HasOrderBy() && (!scope->IsOutermostScope() || !scope->IsSetOperation())) {
        return;
    }
    scope->SetCurrentClause(AE_CLAUSE_NONE);
    SharedPtr<AEValueExpr> rowCount = AEValueExprBuilder(scope).Build(node->GetChild(0));
    const PSParseNode* percent = node->GetChild(1);
    const bool isPercent =
        percent->GetDataType() == PS_DT_FLAG && percent->GetFlagValue() == PS_FLAG_RESERVED_16;
    m_result.reset(new AETop(std::move(m_result), std::move(rowCount), isPercent));
}

}  // namespace Orvex::SQLEngine
