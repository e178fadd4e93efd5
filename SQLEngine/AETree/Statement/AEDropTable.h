// AEDropTable: DROP TABLE, with the table's name as the builder resolved it.
#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class AEDropTable : public AETerminalExprT<AERowCountStatement> {
public:
    // Catalog and schema may be empty.
    AEDropTable(const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
                const Support::orvex_wstring& tableName);

    ~AEDropTable() override;

    void Accept(AENodeVisitor& visitor) override;
    AEDropTable* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEDropTable* GetAsDropTable() const override;
    AEDropTable* GetAsDropTable() override;

    const Support::orvex_wstring& GetCatalogName() const { return m_catalogName; }
    const Support::orvex_wstring& GetSchemaName() const { return m_schemaName; }
    const Support::orvex_wstring& GetTableName() const { return m_tableName; }

private:
    Support::orvex_wstring m_catalogName;
    Support::orvex_wstring m_schemaName;
    Support::orvex_wstring m_tableName;
};

}  // namespace Orvex::SQLEngine
