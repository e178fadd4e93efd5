#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"

#include "SQLEngine/AEProcessor/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

void AERowValueListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    m_result.reset(new AEValueList());
    AEValueExprBuilder valueBuilder(GetQueryScope());
    const uint64_t count = node->GetChildCount();
    m_result->Reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        m_result->AddNode(valueBuilder.Build(node->GetChild(i)));
    }
}

}  // namespace Orvex::SQLEngine
