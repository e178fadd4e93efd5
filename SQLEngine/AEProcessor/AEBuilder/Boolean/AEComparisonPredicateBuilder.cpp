#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEComparisonPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

void AEComparisonPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree("AEBuilder\\Boolean\\AEComparisonPredicateBuilder", __LINE__);
    }
    AERowValueListBuilder rowBuilder(GetQueryScope());
    Support::AutoPtr<AEValueList> left = rowBuilder.Build(node->GetChild(0));
    Support::AutoPtr<AEValueList> right = rowBuilder.Build(node->GetChild(1));
    const int32_t op = AEUtils::GetComparisonOperator(node->GetNonTerminalType());
    m_result.reset(new AEComparison(GetQueryScope()->GetContext(), op, std::move(left), std::move(right)));
}

}  // namespace Orvex::SQLEngine
