// TableSpecification: the description of a table to create, as CREATE TABLE wrote it: its name, its
// columns and its constraints.
#pragma once

#include <vector>

#include "DSI/IColumns.h"
#include "SQLEngine/DDL/TableConstraint.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// Shared through SharedPtr by the CREATE TABLE node and its clones.
class TableSpecification : public SERefCountedT<TableSpecification> {
public:
    // Takes the columns and every constraint; io_constraints is left empty. Null columns throw
    // "InvalidArgument".
    TableSpecification(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                       const Support::orvex_wstring& table,
                       std::vector<Support::AutoPtr<TableConstraint>>& io_constraints,
                       Support::AutoPtr<DSI::IColumns> columns);
    virtual ~TableSpecification();

    TableSpecification(const TableSpecification&) = delete;
    TableSpecification& operator=(const TableSpecification&) = delete;

    const Support::orvex_wstring& GetCatalogName() const { return m_catalog; }
    const Support::orvex_wstring& GetSchemaName() const { return m_schema; }
    const Support::orvex_wstring& GetTableName() const { return m_table; }
    const std::vector<Support::AutoPtr<TableConstraint>>& GetConstraints() const { return m_constraints; }
    // Owned by this table definition.
    DSI::IColumns* GetColumns() const { return m_columns.get(); }

private:
    std::vector<Support::AutoPtr<TableConstraint>> m_constraints;
    Support::AutoPtr<DSI::IColumns> m_columns;
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_table;
};

}  // namespace Orvex::SQLEngine
