// AECreateTable: CREATE TABLE, with the definition (TableSpecification) of the table to create.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/DSIExt/TableSpecification.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AECreateTable : public AETerminalExprT<AERowCountStatement> {
public:
    explicit AECreateTable(Support::SharedPtr<TableSpecification> specification);
    ~AECreateTable() override;

    void Accept(AENodeVisitor& visitor) override;
    // Shares the table definition with the copy.
    AECreateTable* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AECreateTable* GetAsCreateTable() const override;
    AECreateTable* GetAsCreateTable() override;

    Support::SharedPtr<TableSpecification> GetTableSpecification() const { return m_specification; }

private:
    Support::SharedPtr<TableSpecification> m_specification;
};

}  // namespace Orvex::SQLEngine
