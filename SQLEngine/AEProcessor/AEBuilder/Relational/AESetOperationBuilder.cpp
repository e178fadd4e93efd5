#include "SQLEngine/AEProcessor/AEBuilder/Relational/AESetOperationBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kSetOperationUnit = "AEBuilder\\Relational\\AESetOperationBuilder";
}  // namespace

// Every right operand gets a scope of its own; the left one shares the statement's scope only for the
// outermost set operation built directly in it, so that a statement-level ORDER BY sees its columns.
void AESetOperationBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree(kSetOperationUnit, __LINE__);
    }
    const PSNonTerminalType type = node->GetNonTerminalType();
    const bool isUnion = type == PS_NT_UNION || type == PS_NT_UNION_ALL;
    if (!isUnion && type != PS_NT_EXCEPT && type != PS_NT_EXCEPT_ALL) {
        ThrowSEInvalidParseTree(kSetOperationUnit, __LINE__);
    }
    AERelationalExprBuilder leftBuilder(GetQueryScope(), m_nestedScope);
    Support::AutoPtr<AERelationalExpr> left = leftBuilder.Build(node->GetChild(0));
    AERelationalExprBuilder rightBuilder(GetQueryScope(), true);
    Support::AutoPtr<AERelationalExpr> right = rightBuilder.Build(node->GetChild(1));
    m_isCorrelated = leftBuilder.IsCorrelated() || rightBuilder.IsCorrelated();
    AESemantics::CheckSetOperationColumns(*left, *right,
                                          Support::orvex_wstring(isUnion ? u"UNION" : u"EXCEPT"));
    const bool isAll = type == PS_NT_UNION_ALL || type == PS_NT_EXCEPT_ALL;
    if (isUnion) {
        m_result.reset(new AEUnion(std::move(left), std::move(right), isAll));
    } else {
        m_result.reset(new AEExcept(std::move(left), std::move(right), isAll));
    }
}

}  // namespace Orvex::SQLEngine
