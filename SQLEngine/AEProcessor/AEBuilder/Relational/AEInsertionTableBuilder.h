// AEInsertionTableBuilder: the VALUES rows of an INSERT over the target columns they are written to.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

// The column set passes to the node built, so one builder serves one build.
class AEInsertionTableBuilder : public AEBuilderBaseT<AEInsertionTable, Support::AutoPtr<AEInsertionTable>> {
public:
    // The scope is not owned; the columns are taken over.
    AEInsertionTableBuilder(AEQueryScope* scope, Support::AutoPtr<DSI::IColumns> columns);
    ~AEInsertionTableBuilder() override;

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    Support::AutoPtr<DSI::IColumns> m_columns;
};

}  // namespace Orvex::SQLEngine
