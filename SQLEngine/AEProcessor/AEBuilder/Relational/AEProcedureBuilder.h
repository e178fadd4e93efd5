// AEProcedureBuilder: the procedure relation of a CALL: the procedure found through the data engine,
// the argument expressions, and default-value parameters for an empty argument list.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtProcedure;
class DSIExtSqlDataEngine;

class AEProcedureBuilder : public AEBuilderBaseT<AEProcedure, Support::AutoPtr<AEProcedure>> {
public:
    struct ProcedureInfo {
        Support::SharedPtr<DSIExtProcedure> procedure;
        // In call order, the return-value marker first when written.
        Support::AutoPtr<AEValueList> arguments;
        bool hasReturnValue = false;
    };

    // The engine is not owned.
    explicit AEProcedureBuilder(DSIExtSqlDataEngine* dataEngine)
        : AEBuilderBaseT(nullptr), m_dataEngine(dataEngine) {}

    // A PS_NT_PROCEDURE_CALL node.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // A procedure the data engine does not know is SQL error 107 with its name as written.
    ProcedureInfo ResolveProcedure(PSParseNode* call);
    // Fills arguments and flag of a record whose procedure is set.
    void BuildArguments(PSParseNode* call, ProcedureInfo& io_info);

private:
    void AddDefaultArguments(ProcedureInfo& io_info);

    DSIExtSqlDataEngine* m_dataEngine;
};

}  // namespace Orvex::SQLEngine
