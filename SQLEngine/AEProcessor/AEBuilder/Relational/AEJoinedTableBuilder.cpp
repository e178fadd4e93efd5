#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEJoinedTableBuilder.h"

#include <cstddef>
#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

namespace {

constexpr const char* kJoinedTableBuilderUnit = "AEBuilder\\Relational\\AEJoinedTableBuilder";

void RequireJoinChildren(const PSParseNode* node, uint64_t count, int32_t line) {
    if (node->GetChildCount() != count) {
        ThrowSEInvalidParseTree(kJoinedTableBuilderUnit, line);
    }
    for (uint64_t i = 0; i < count; ++i) {
        if (node->GetChild(i)->GetDataType() == PS_DT_NULL) {
            ThrowSEInvalidParseTree(kJoinedTableBuilderUnit, line);
        }
    }
}

// An outer join pads its side by leaving every table there on no row; a join nested on that side
// reaches the rows of its own tables, so they are marked as well, or conditions and expressions above
// the outer join would read the last row those tables stood on. A derived table's own mark covers
// what is inside it.
void MarkOuterJoinOperand(AERelationalExpr* operand) {
    operand->SetIsOuterJoinOperand(true);
    const AENodeType type = operand->GetNodeType();
    if (type == AE_NT_JOIN || type == AE_NT_CROSS_JOIN) {
        AEBinaryRelationalExpr* join = operand->GetAsBinaryRelationalExpr();
        MarkOuterJoinOperand(join->GetLeftOperand());
        MarkOuterJoinOperand(join->GetRightOperand());
    }
}

// The ON condition's columns resolve against the join's operands only while it is being built.
class CurrentJoinGuard {
public:
    CurrentJoinGuard(AEQueryScope* scope, AEBinaryRelationalExpr* join, std::size_t firstRelation)
        : m_scope(scope) {
        scope->SetCurrentJoin(join, firstRelation);
    }
    ~CurrentJoinGuard() { m_scope->SetCurrentJoin(nullptr, 0); }
    CurrentJoinGuard(const CurrentJoinGuard&) = delete;
    CurrentJoinGuard& operator=(const CurrentJoinGuard&) = delete;

private:
    AEQueryScope* m_scope;
};

}  // namespace

void AEJoinedTableBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_CROSS_JOIN:
        BuildCrossJoin(node);
        return;
    case PS_NT_INNER_JOIN:
    case PS_NT_LEFT_OUTER_JOIN:
    case PS_NT_OUTER_JOIN:
    case PS_NT_FULL_OUTER_JOIN:
        BuildQualifiedJoin(node);
        return;
    case PS_NT_OUTER_JOIN_VT:
        BuildOuterJoinEscape(node);
        return;
    default:
        ThrowSEInvalidParseTree(kJoinedTableBuilderUnit, __LINE__);
    }
}

void AEJoinedTableBuilder::BuildCrossJoin(PSNonTerminalParseNode* node) {
    RequireJoinChildren(node, 2, __LINE__);
    AETableRefBuilder builder(GetQueryScope());
    AutoPtr<AERelationalExpr> left = builder.Build(node->GetChild(0));
    AutoPtr<AERelationalExpr> right = builder.Build(node->GetChild(1));
    m_result.reset(new AECrossJoin(std::move(left), std::move(right)));
}

void AEJoinedTableBuilder::BuildQualifiedJoin(PSNonTerminalParseNode* node) {
    RequireJoinChildren(node, 3, __LINE__);
    AEQueryScope* scope = GetQueryScope();
    const int32_t joinType = GetJoinType(node->GetNonTerminalType());
    const bool outer = node->GetNonTerminalType() != PS_NT_INNER_JOIN;
    const std::size_t firstRelation = scope->GetTableSymbols().GetRelationCount();
    AETableRefBuilder builder(scope);
    AutoPtr<AERelationalExpr> left = builder.Build(node->GetChild(0));
    AutoPtr<AERelationalExpr> right = builder.Build(node->GetChild(1));
    if (outer) {
        MarkOuterJoinOperand(left.get());
        MarkOuterJoinOperand(right.get());
    } else {
        left->SetIsOuterJoinOperand(false);
        right->SetIsOuterJoinOperand(false);
    }
    AutoPtr<AEJoin> join(new AEJoin(joinType, std::move(left), std::move(right)));
    AutoPtr<AEBooleanExpr> condition;
    {
        CurrentJoinGuard onCondition(scope, join.get(), firstRelation);
        condition = AEBooleanExprBuilder(scope).Build(node->GetChild(2));
    }
    if (scope->HasOuterReference()) {
        AEBooleanExprOuterRefProcessor::Process(condition.get(), scope);
    }
    join->SetJoinCond(std::move(condition));
    m_result = std::move(join);
}

void AEJoinedTableBuilder::BuildOuterJoinEscape(PSNonTerminalParseNode* node) {
    RequireJoinChildren(node, 1, __LINE__);
    m_result = AEJoinedTableBuilder(GetQueryScope()).Build(node->GetChild(0));
}

int32_t AEJoinedTableBuilder::GetJoinType(PSNonTerminalType joinNode) {
    switch (joinNode) {
    case PS_NT_INNER_JOIN:
        return AE_INNER_JOIN;
    case PS_NT_LEFT_OUTER_JOIN:
        return AE_LEFT_OUTER_JOIN;
    case PS_NT_OUTER_JOIN:
        return AE_RIGHT_OUTER_JOIN;
    case PS_NT_FULL_OUTER_JOIN:
        return AE_FULL_OUTER_JOIN;
    default:
        ThrowSEInvalidParseTree(kJoinedTableBuilderUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
