// AEStatementBuilder: the one entry through which the parse tree of a statement becomes its algebra
// tree: it hands the statement to the DDL, DML, query or procedure-call builder.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Orvex::SQLEngine {

class AEStatementBuilder : public AEStatementBuilderBase {
public:
    explicit AEStatementBuilder(DSIExtSqlDataEngine* dataEngine) : AEStatementBuilderBase(dataEngine) {}

    // ALTER TABLE, views, GRANT and REVOKE are refused ("InvalidOperation"); a node that is no statement
    // is "InvalidParseTree".
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
