// AETableNameBuilder: resolves a possibly qualified table name (PS_NT_TABLE_NAME), opens the table
// through the data engine with the scope's open type and, unless a correlation name follows, registers
// it in the scope.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

class AETableNameBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // deferRegistration: the caller names the table and registers it. A null scope throws
    // "InvalidArgument".
    AETableNameBuilder(AEQueryScope* scope, bool deferRegistration);

    // The table as an AETable; a table the data engine does not find is SQL error 102 with its name.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    DSIExtDataEngineContext* m_context;
    bool m_deferRegistration;
};

}  // namespace Orvex::SQLEngine
