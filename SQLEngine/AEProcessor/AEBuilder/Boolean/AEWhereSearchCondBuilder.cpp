#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"

#include "SQLEngine/AEProcessor/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

void AEWhereSearchCondBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    if (node->GetNonTerminalType() != PS_NT_WHERE_CLAUSE || node->GetChildCount() != 1 ||
        node->GetChild(0)->GetDataType() == PS_DT_NULL) {
        ThrowSEInvalidParseTree("AEBuilder\\Boolean\\AEWhereSearchCondBuilder", __LINE__);
    }
    AEBooleanExprBuilder builder(GetQueryScope());
    m_result = builder.Build(node->GetChild(0));
}

}  // namespace Orvex::SQLEngine
