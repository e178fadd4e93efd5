// AEDmlStatementBuilder: INSERT (from VALUES rows, from a query, or DEFAULT VALUES), searched UPDATE
// and searched DELETE on a writable data source.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEDmlStatementBuilder : public AEStatementBuilderBase {
public:
    explicit AEDmlStatementBuilder(DSIExtSqlDataEngine* dataEngine) : AEStatementBuilderBase(dataEngine) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    void BuildInsert(PSNonTerminalParseNode* node);
    void BuildSearchedUpdate(PSNonTerminalParseNode* node);
    void BuildSearchedDelete(PSNonTerminalParseNode* node);
    // The target opened for modification and registered in the scope, which it sets up for the
    // statement's target; a view or derived relation is "InvalidAET".
    Support::AutoPtr<AETable> BuildTargetTable(PSParseNode* tableName, AEQueryScope& scope);
    // The constant TRUE without WHERE.
    Support::AutoPtr<AEBooleanExpr> BuildCondition(PSParseNode* whereClause, AEQueryScope& scope);
    Support::AutoPtr<AEValueList> BuildInsertColumnList(PSParseNode* columnList, AEQueryScope& scope);
    Support::AutoPtr<AESetClauseList> BuildSetClauseList(PSParseNode* setList, AEQueryScope& scope);
};

}  // namespace Orvex::SQLEngine
