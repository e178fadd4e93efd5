// AEQueryBuilder: the statement of a query: a SELECT or a set operation, with the statement's ORDER BY
// (and TOP) placed over it as a sort.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilderBase.h"

namespace Orvex::SQLEngine {

class AEQueryScope;

class AEQueryBuilder : public AEStatementBuilderBase {
public:
    explicit AEQueryBuilder(DSIExtSqlDataEngine* dataEngine) : AEStatementBuilderBase(dataEngine) {}

    // A query expression, or PS_NT_TOP_LEVEL_SELECT_STATEMENT for one with ORDER BY.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildTopLevelSelect(PSNonTerminalParseNode* node, AEQueryScope& scope);
};

}  // namespace Orvex::SQLEngine
