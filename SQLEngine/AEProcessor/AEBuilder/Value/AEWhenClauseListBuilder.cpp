#include "SQLEngine/AEProcessor/AEBuilder/Value/AEWhenClauseListBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::SharedPtr;

namespace {

constexpr const char* kWhenListUnit = "AEBuilder\\Value\\AEWhenClauseListBuilder";

void CheckWhenClause(const PSParseNode* clause, PSNonTerminalType type) {
    if (clause->GetDataType() != PS_DT_NONTERMINAL || clause->GetNonTerminalType() != type ||
        clause->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kWhenListUnit, __LINE__);
    }
}

}  // namespace

void AEWhenClauseListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    const PSNonTerminalType type = node->GetNonTerminalType();
    if (type != PS_NT_SIMPLE_WHEN_CLAUSE_LIST && type != PS_NT_SEARCHED_WHEN_CLAUSE_LIST) {
        ThrowSEInvalidParseTree(kWhenListUnit, __LINE__);
    }
    m_result.reset(new AEValueList());
    const uint64_t count = node->GetChildCount();
    m_result->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        if (type == PS_NT_SIMPLE_WHEN_CLAUSE_LIST) {
            BuildSimpleWhenClause(node->GetChild(i));
        } else {
            BuildSearchedWhenClause(node->GetChild(i));
        }
    }
}

void AEWhenClauseListBuilder::BuildSimpleWhenClause(PSParseNode* clause) {
    CheckWhenClause(clause, PS_NT_SIMPLE_WHEN_CLAUSE);
    AEValueExprBuilder valueBuilder(GetQueryScope());
    SharedPtr<AEValueExpr> when = valueBuilder.Build(clause->GetChild(0));
    SharedPtr<AEValueExpr> then = valueBuilder.Build(clause->GetChild(1));
    m_result->AddNode(SharedPtr<AEValueExpr>(new AESimpleWhenClause(std::move(when), std::move(then))));
}

void AEWhenClauseListBuilder::BuildSearchedWhenClause(PSParseNode* clause) {
    CheckWhenClause(clause, PS_NT_SEARCHED_WHEN_CLAUSE);
    AEBooleanExprBuilder conditionBuilder(GetQueryScope());
    Support::AutoPtr<AEBooleanExpr> condition = conditionBuilder.Build(clause->GetChild(0));
    AEValueExprBuilder valueBuilder(GetQueryScope());
    SharedPtr<AEValueExpr> then = valueBuilder.Build(clause->GetChild(1));
    m_result->AddNode(
        SharedPtr<AEValueExpr>(new AESearchedWhenClause(std::move(condition), std::move(then))));
}

}  // namespace Orvex::SQLEngine
