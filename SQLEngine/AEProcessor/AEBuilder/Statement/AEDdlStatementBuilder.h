// AEDdlStatementBuilder: CREATE TABLE, CREATE INDEX, DROP TABLE and DROP INDEX, checked against what
// the connection supports and against the data engine's tables; nothing is created or dropped here.
#pragma once

#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilderBase.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumn;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtResultSet;
class IColumnFactory;
class TableConstraint;

class AEDdlStatementBuilder : public AEStatementBuilderBase {
public:
    explicit AEDdlStatementBuilder(DSIExtSqlDataEngine* dataEngine) : AEStatementBuilderBase(dataEngine) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    struct TableName {
        Support::orvex_wstring catalog;
        Support::orvex_wstring schema;
        Support::orvex_wstring table;
    };

    void BuildCreateTable(PSNonTerminalParseNode* node);
    void BuildCreateIndex(PSNonTerminalParseNode* node);
    void BuildDropTable(PSNonTerminalParseNode* node);
    void BuildDropIndex(PSNonTerminalParseNode* node);
    TableName ReadTableName(PSParseNode* tableName);
    // A table the data engine does not have is SQL error 102 with its name.
    Support::SharedPtr<DSIExtResultSet> OpenTableToModify(const TableName& name);
    // A new column, owned by the caller. A type parameter that is not a decimal number is SQL error 122
    // with the type name, whatever column factory the data source has.
    Support::AutoPtr<DSI::IColumn> BuildColumnDefinition(const TableName& name, PSParseNode* definition,
                                                         IColumnFactory& factory);
    // A constraint column that names no column of the table is SQL error 105 with that name.
    Support::AutoPtr<TableConstraint> BuildTableConstraint(PSParseNode* constraint,
                                                           const std::vector<DSI::IColumn*>& columns,
                                                           bool isCaseSensitive);
    bool IsCaseSensitive();
};

}  // namespace Orvex::SQLEngine
