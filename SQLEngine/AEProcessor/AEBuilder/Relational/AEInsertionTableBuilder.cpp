#include "SQLEngine/AEProcessor/AEBuilder/Relational/AEInsertionTableBuilder.h"

#include <utility>
#include <vector>

#include "DSI/IColumns.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AERowValueListBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex::SQLEngine {

AEInsertionTableBuilder::AEInsertionTableBuilder(AEQueryScope* scope, Support::AutoPtr<DSI::IColumns> columns)
    : AEBuilderBaseT(scope), m_columns(std::move(columns)) {}

AEInsertionTableBuilder::~AEInsertionTableBuilder() = default;

void AEInsertionTableBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    std::vector<Support::AutoPtr<AEValueList>> rows;
    const uint64_t count = node->GetChildCount();
    rows.reserve(count);
    AERowValueListBuilder rowBuilder(GetQueryScope());
    for (uint64_t i = 0; i < count; ++i) {
        rows.push_back(rowBuilder.Build(node->GetChild(i)));
    }
    m_result.reset(new AEInsertionTable(std::move(m_columns), rows));
}

}  // namespace Orvex::SQLEngine
