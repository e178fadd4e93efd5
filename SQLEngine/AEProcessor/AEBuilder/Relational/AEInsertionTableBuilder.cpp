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
    // Every row is built before any is checked against the columns, so that a row's own error comes
    // first. The first row is kept apart: a statement of one row then gathers no list.
    const uint64_t count = node->GetChildCount();
    AERowValueListBuilder rowBuilder(GetQueryScope());
    Support::AutoPtr<AEValueList> firstRow;
    std::vector<Support::AutoPtr<AEValueList>> otherRows;
    if (count > 0) {
        firstRow = rowBuilder.Build(node->GetChild(0));
        otherRows.reserve(count - 1);
    }
    for (uint64_t i = 1; i < count; ++i) {
        otherRows.push_back(rowBuilder.Build(node->GetChild(i)));
    }
    m_result.reset(new AEInsertionTable(std::move(m_columns), firstRow, otherRows));
}

}  // namespace Orvex::SQLEngine
