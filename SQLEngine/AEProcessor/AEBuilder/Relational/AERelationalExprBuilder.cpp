#include "SQLEngine/AEProcessor/AEBuilder/Relational/AERelationalExprBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderUtilities.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEQuerySpecBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AESetOperationBuilder.h"
#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableConstructorListBuilder.h"
#include "SQLEngine/AETree/Relational/AETopNSort.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kRelationalExprBuilderUnit = "AEBuilder\\Relational\\AERelationalExprBuilder";

bool IsNonTerminalOfType(const PSParseNode* node, PSNonTerminalType type) {
    return node->GetDataType() == PS_DT_NONTERMINAL && node->GetNonTerminalType() == type;
}

}  // namespace

AERelationalExprBuilder::AERelationalExprBuilder(AEQueryScope* scope, bool nestedScope)
    : AEBuilderBaseT(scope), m_nestedScope(nestedScope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kRelationalExprBuilderUnit, __LINE__);
    }
}

void AERelationalExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    switch (node->GetNonTerminalType()) {
    case PS_NT_UNION:
    case PS_NT_UNION_ALL:
    case PS_NT_EXCEPT:
    case PS_NT_EXCEPT_ALL: {
        // Whether the statement as a whole is a set operation is the query builder's to record: a set
        // operation met here may as well be a subquery of the outermost block.
        AESetOperationBuilder builder(GetQueryScope(), m_nestedScope);
        m_result = builder.Build(node);
        m_isCorrelated = builder.IsCorrelated();
        return;
    }
    case PS_NT_SELECT_STATEMENT:
        BuildQuerySpec(node);
        return;
    case PS_NT_SORTED_SELECT_STATEMENT:
        BuildSortedSelect(node);
        return;
    case PS_NT_TABLE_VALUE_LIST:
        m_result = AETableConstructorListBuilder(GetQueryScope()).Build(node);
        m_isCorrelated = false;
        return;
    default:
        ThrowSEInvalidParseTree(kRelationalExprBuilderUnit, __LINE__);
    }
}

void AERelationalExprBuilder::BuildQuerySpec(PSNonTerminalParseNode* node) {
    if (!m_nestedScope) {
        m_result = AEQuerySpecBuilder(GetQueryScope()).Build(node);
        m_isCorrelated = GetQueryScope()->HasOuterReference();
        return;
    }
    AEQueryScope block(GetQueryScope());
    m_result = AEQuerySpecBuilder(&block).Build(node);
    m_isCorrelated = block.HasOuterReference();
}

void AERelationalExprBuilder::BuildSortedSelect(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() == 0 || !IsNonTerminalOfType(node->GetChild(0), PS_NT_SELECT_STATEMENT) ||
        node->GetChildCount() != 2) {
        ThrowSEInvalidParseTree(kRelationalExprBuilderUnit, __LINE__);
    }
    PSParseNode* select = node->GetChild(0);
    if (select->GetChildCount() < 2 || select->GetChild(1)->GetDataType() == PS_DT_NULL) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::OrderByInSubQueryWithoutTop));
    }
    AEQueryScope block(GetQueryScope());
    PSParseNode* orderBy = node->GetChild(1);
    if (!IsNonTerminalOfType(orderBy, PS_NT_ORDER_BY) || orderBy->GetChildCount() != 1) {
        ThrowSEInvalidParseTree(kRelationalExprBuilderUnit, __LINE__);
    }
    block.SetSortSpecListNode(orderBy->GetChild(0));
    block.SetHasOrderBy(true);
    Support::AutoPtr<AERelationalExpr> relation = AERelationalExprBuilder(&block, false).Build(select);
    m_isCorrelated = block.HasOuterReference();
    m_result = AEBuilderUtilities::BuildTopNSort(select->GetChild(1), std::move(relation), &block);
}

}  // namespace Orvex::SQLEngine
