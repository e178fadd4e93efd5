// TestTable: a base table over DSI columns, without rows, for the engine's tests and fuzz targets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"
#include "tests/DSI/ColumnBuilder.h"

namespace Orvex::SQLEngine::Testing {

// A table the data engine would open: names and columns, no rows. It records SetDataNeeded calls.
class TestTable : public DSIExtSimpleResultSet {
public:
    TestTable(const char16_t* catalog, const char16_t* schema, const char16_t* name,
              Support::AutoPtr<DSI::DSIResultSetColumns> columns)
        : m_catalog(catalog), m_schema(schema), m_name(name), m_columns(std::move(columns)) {}

    void GetCatalogName(Support::orvex_wstring& out_name) override { out_name = m_catalog; }
    void GetSchemaName(Support::orvex_wstring& out_name) override { out_name = m_schema; }
    void GetTableName(Support::orvex_wstring& out_name) override { out_name = m_name; }

    void CloseCursor() override {}
    void SetDataNeeded(uint16_t column, bool isNeeded) override { m_needed.emplace_back(column, isNeeded); }
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return 0; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return false; }

    std::vector<std::pair<uint16_t, bool>> m_needed;

protected:
    void DoCloseCursor() override {}
    bool MoveToBeforeFirstRow() override { return true; }
    bool MoveToNextRow() override { return false; }

private:
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_name;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
};

// A table of INTEGER columns with the given names.
inline Support::SharedPtr<DSIExtResultSet> MakeTable(const char16_t* catalog, const char16_t* schema,
                                                     const char16_t* name,
                                                     std::initializer_list<const char16_t*> columnNames) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (const char16_t* column : columnNames) {
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, column));
    }
    return Support::SharedPtr<DSIExtResultSet>(new TestTable(catalog, schema, name, std::move(columns)));
}

}  // namespace Orvex::SQLEngine::Testing
