#include "SQLEngine/AEProcessor/AEBuilder/AEGroupListBuilder.h"

#include <cstdint>

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr int32_t kAEGroupListBuilderUnsignedIntegerLiteral = 9;
constexpr const char* kGroupListBuilderUnit = "AEBuilder\\Value\\AEGroupListBuilder";

[[noreturn]] void ThrowGroupListError(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

}  // namespace

AEGroupListBuilder::AEGroupListBuilder(AEQueryScope* scope, PSNonTerminalParseNode* selectList)
    : AEBuilderBaseT(scope), m_selectList(selectList), m_hasStar(CheckSelectListItems(selectList)) {}

bool AEGroupListBuilder::CheckSelectListItems(PSNonTerminalParseNode* selectList) {
    if (selectList == nullptr) {
        ThrowSEInvalidArgument(kGroupListBuilderUnit, __LINE__);
    }
    const uint64_t count = selectList->GetChildCount();
    for (uint64_t i = 0; i < count; ++i) {
        PSParseNode* item = selectList->GetChild(i);
        if (item->GetDataType() != PS_DT_NONTERMINAL) {
            ThrowSEInvalidParseTree(kGroupListBuilderUnit, __LINE__);
        }
        if (item->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE) {
            return true;
        }
        if (item->GetNonTerminalType() != PS_NT_DERIVED_COLUMN || item->GetChildCount() != 2) {
            ThrowSEInvalidParseTree(kGroupListBuilderUnit, __LINE__);
        }
    }
    return false;
}

void AEGroupListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    const uint64_t count = node->GetChildCount();
    if (count == 0) {
        ThrowSEInvalidParseTree(kGroupListBuilderUnit, __LINE__);
    }
    AEQueryScope* scope = GetQueryScope();
    m_result.reset(new AEValueList());
    m_result->Reserve(count);
    m_positionMap.clear();
    AEValueExprBuilder builder(scope);
    for (uint64_t i = 0; i < count; ++i) {
        Support::SharedPtr<AEValueExpr> expression = builder.Build(node->GetChild(i));
        uint16_t position = 0;
        const bool isPosition = GetGroupByPosition(*expression, position);
        if (isPosition) {
            if (m_hasStar) {
                ThrowGroupListError(SESqlErrorId::GroupByPositionNumberWithStar);
            }
            if (position >= m_selectList->GetChildCount()) {
                ThrowGroupListError(SESqlErrorId::GroupByPositionNumberOutOfRange);
            }
            expression = builder.Build(m_selectList->GetChild(position)->GetChild(0));
            if (AEUtils::FindFirstNodeOfType(expression.Get(), AE_NT_PARAMETER) != nullptr) {
                throw SESqlErrorException(SESqlError(SESqlErrorId::DynParamNotAllowed),
                                          {Support::orvex_wstring(u"GROUP BY")});
            }
        }
        if (AESemantics::ContainsAggregateOrSubQuery(expression.Get())) {
            ThrowGroupListError(SESqlErrorId::AggrFnAndSubQueryInGroupBy);
        }
        AEQueryScope* owner = AESemantics::FindQueryScope(expression.Get(), true);
        if (owner != scope) {
            ThrowGroupListError(SESqlErrorId::ExprInGroupByNotRowBased);
        }
        Support::SharedPtr<AEProxyColumn> proxy = scope->AddGroupingExpr(std::move(expression));
        if (proxy) {
            const uint64_t index = m_result->AddNode(std::move(proxy));
            if (isPosition) {
                m_positionMap[index] = position;
            }
        }
    }
}

bool AEGroupListBuilder::GetGroupByPosition(const AEValueExpr& item, uint16_t& out_position) {
    if (item.GetNodeType() != AE_NT_LITERAL) {
        return false;
    }
    const AELiteral* literal = item.GetAsLiteral();
    if (literal->GetLiteralType() != kAEGroupListBuilderUnsignedIntegerLiteral) {
        return false;
    }
    const Support::orvex_wstring& text = literal->GetLiteralValue();
    const char16_t* digits = text.GetConstBuffer();
    const int32_t length = text.GetLength();
    uint32_t value = 0;
    bool valid = length > 0;
    for (int32_t i = 0; valid && i < length; ++i) {
        valid = digits[i] >= u'0' && digits[i] <= u'9';
        value = value * 10 + static_cast<uint32_t>(digits[i] - u'0');
        valid = valid && value <= UINT16_MAX;
    }
    if (!valid || value == 0) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::GroupByPositionNumberOutOfRange));
    }
    out_position = static_cast<uint16_t>(value - 1);
    return true;
}

}  // namespace Orvex::SQLEngine
