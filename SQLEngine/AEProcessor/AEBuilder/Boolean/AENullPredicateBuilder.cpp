#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AENullPredicateBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

// A row of several values is tested whole, not split into one test per value.
void AENullPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetChildCount() != 2 || node->GetChild(0)->GetDataType() == PS_DT_NULL ||
        node->GetChild(1)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree("AEBuilder\\Boolean\\AENullPredicateBuilder", __LINE__);
    }
    AERowValueListBuilder rowBuilder(GetQueryScope());
    Support::AutoPtr<AEBooleanExpr> test(new AENullPredicate(rowBuilder.Build(node->GetChild(0))));
    if (node->GetChild(1)->GetFlagValue() == PS_FLAG_NOT) {
        test.reset(new AENot(std::move(test)));
    }
    m_result = std::move(test);
}

}  // namespace Orvex::SQLEngine
