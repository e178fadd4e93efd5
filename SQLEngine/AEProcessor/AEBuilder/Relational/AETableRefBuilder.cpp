#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableRefBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEJoinedTableBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr const char* kTableRefBuilderUnit = "AEBuilder\\Relational\\AETableRefBuilder";

bool IsAbsentTableRefPart(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL;
}

}  // namespace

AETableRefBuilder::AETableRefBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kTableRefBuilderUnit, __LINE__);
    }
}

void AETableRefBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    AEQueryScope* scope = GetQueryScope();
    if (node->GetNonTerminalType() != PS_NT_TABLE_REFERENCE) {
        m_result = AEJoinedTableBuilder(scope).Build(node);
        return;
    }
    if (node->GetChildCount() != 3) {
        ThrowSEInvalidParseTree(kTableRefBuilderUnit, __LINE__);
    }
    PSParseNode* table = node->GetChild(0);
    PSParseNode* correlationName = node->GetChild(1);
    PSParseNode* columnNames = node->GetChild(2);
    const bool hasCorrelation = !IsAbsentTableRefPart(correlationName);
    if (!hasCorrelation && !IsAbsentTableRefPart(columnNames)) {
        ThrowSEInvalidParseTree(kTableRefBuilderUnit, __LINE__);
    }
    if (table->GetDataType() == PS_DT_NONTERMINAL && table->GetNonTerminalType() == PS_NT_TABLE_NAME) {
        m_result = AETableNameBuilder(scope, hasCorrelation).Build(table);
    } else {
        AERelationalExprBuilder builder(scope, true);
        AutoPtr<AERelationalExpr> relation = builder.Build(table);
        const orvex_wstring name =
            hasCorrelation ? correlationName->GetStringValue() : AEBuilderUtilities::GetEmptyName();
        m_result.reset(new AESubQuery(std::move(relation), name, builder.IsCorrelated(),
                                      scope->GetCurrentClause() == AE_CLAUSE_FROM));
    }
    if (!hasCorrelation) {
        return;
    }
    ApplyCorrelationName(correlationName, columnNames);
}

void AETableRefBuilder::ApplyCorrelationName(PSParseNode* correlationName, PSParseNode* columnNames) {
    const orvex_wstring& name = correlationName->GetStringValue();
    if (!m_result->IsNamedRelationalExpr()) {
        m_result.reset(new AESubQuery(std::move(m_result), name, false,
                                      GetQueryScope()->GetCurrentClause() == AE_CLAUSE_FROM));
    }
    AENamedRelationalExpr* named = m_result->GetAsNamedRelationalExpr();
    named->SetCorrelationName(name);
    // The derived names are in place before the block checks the relation's column names, so
    // "(SELECT a, a FROM t) AS d (x, y)" is accepted: the query can tell its columns apart.
    if (!IsAbsentTableRefPart(columnNames)) {
        named->OverrideColumnNames(GetColumnNameList(columnNames), GetQueryScope()->IsCaseSensitive());
    }
    GetQueryScope()->AddTable(named);
}

std::vector<orvex_wstring> AETableRefBuilder::GetColumnNameList(PSParseNode* node) {
    if (node->GetDataType() != PS_DT_NONTERMINAL || node->GetNonTerminalType() != PS_NT_COLUMN_NAME_LIST) {
        ThrowSEInvalidParseTree(kTableRefBuilderUnit, __LINE__);
    }
    std::vector<orvex_wstring> names;
    const uint64_t count = node->GetChildCount();
    names.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* child = node->GetChild(i);
        if (child->GetDataType() != PS_DT_IDENTIFIER) {
            ThrowSEInvalidParseTree(kTableRefBuilderUnit, __LINE__);
        }
        names.push_back(child->GetStringValue());
    }
    return names;
}

}  // namespace Orvex::SQLEngine
