#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableRefListBuilder.h"

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kTableRefListBuilderUnit = "AEBuilder\\Relational\\AETableRefListBuilder";

}  // namespace

AETableRefListBuilder::AETableRefListBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {
    if (scope == nullptr) {
        ThrowSEInvalidArgument(kTableRefListBuilderUnit, __LINE__);
    }
}

void AETableRefListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    const uint64_t count = node->GetChildCount();
    if (count == 0) {
        ThrowSEInvalidParseTree(kTableRefListBuilderUnit, __LINE__);
    }
    AETableRefBuilder builder(GetQueryScope());
    Support::AutoPtr<AERelationalExpr> result = builder.Build(node->GetChild(0));
    for (uint64_t i = 1; i < count; ++i) {
        Support::AutoPtr<AERelationalExpr> next = builder.Build(node->GetChild(i));
        result.reset(new AECrossJoin(std::move(result), std::move(next)));
    }
    m_result = std::move(result);
}

}  // namespace Orvex::SQLEngine
