// MemoryTable: a writable base table kept in memory for the statement tests: rows of cells held as
// bytes, writes that show at once in later reads, deletes that keep the cursor in place, and a record
// of every write so a test can check what reached the table and in which order.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine::Testing {

struct MemoryColumn {
    const char16_t* name;
    int16_t sqlType = DSI::Testing::kInteger;
    // Character columns cut longer values to this many bytes; 0 for none.
    uint32_t length = 0;
};

class MemoryTable : public DSIExtSimpleResultSet {
public:
    using Row = std::vector<ScriptedCell>;

    // One write as the table saw it: the column, the offset, whether the default was asked, the bytes.
    struct Write {
        uint16_t column;
        int64_t offset;
        bool isDefault;
        ScriptedCell bytes;
        bool operator==(const Write& other) const {
            return column == other.column && offset == other.offset && isDefault == other.isDefault &&
                   bytes == other.bytes;
        }
    };

    MemoryTable(const char16_t* name, std::vector<MemoryColumn> columns, std::vector<Row> rows = {})
        : m_rows(std::move(rows)), m_name(name), m_columns(new DSI::DSIResultSetColumns()) {
        for (const MemoryColumn& column : columns) {
            m_columns->AddColumn(DSI::Testing::MakeColumn(column.sqlType, column.name, column.length));
            m_lengths.push_back(column.length);
            m_isCharacter.push_back(column.sqlType == DSI::Testing::kVarChar || column.sqlType == 1 ||
                                    column.sqlType == -1);
        }
        m_defaults.resize(columns.size());
    }

    void GetCatalogName(Support::orvex_wstring& out_name) override { out_name = m_catalog; }
    void GetSchemaName(Support::orvex_wstring& out_name) override { out_name = u""; }
    void GetTableName(Support::orvex_wstring& out_name) override { out_name = m_name; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    bool HasRowCount() override { return true; }
    int64_t GetRowCount() override { return static_cast<int64_t>(m_rows.size()); }
    void SetCursorType(uint32_t cursorType) override {
        ++m_opens;
        DSIExtSimpleResultSet::SetCursorType(cursorType);
    }

    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override {
        const ScriptedCell& cell = Current().at(column);
        if (!cell) {
            data->SetNull(true);
            return false;
        }
        if (m_isCharacter[column]) {
            return DSI::CopyCharStringToSqlData(*cell, data, offset, maxSize);
        }
        WriteScriptedCell(cell, *data);
        return false;
    }

    void AppendRow() override {
        m_rows.emplace_back(m_defaults.size());
        m_currentRow = static_cast<int64_t>(m_rows.size()) - 1;
        m_writes.emplace_back();
    }
    void DeleteRow() override {
        m_rows.erase(m_rows.begin() + m_currentRow);
        // The next move reaches the row after the one deleted.
        --m_currentRow;
        ++m_deletes;
    }
    bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) override {
        if (m_writes.empty()) {
            m_writes.emplace_back();
        }
        ScriptedCell& cell = Current().at(column);
        if (isDefault) {
            if (column == m_columnWithoutDefault) {
                throw std::runtime_error("the column has no default");
            }
            m_writes.back().push_back({column, offset, true, std::nullopt});
            cell = m_defaults[column];
            return false;
        }
        ScriptedCell bytes;
        if (!data->IsNull()) {
            bytes = std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
        }
        m_writes.back().push_back({column, offset, false, bytes});
        if (!bytes) {
            cell = std::nullopt;
            return false;
        }
        std::string value = offset == 0 || !cell ? *bytes : *cell + *bytes;
        bool cut = false;
        if (m_lengths[column] != 0 && value.size() > m_lengths[column]) {
            value.resize(m_lengths[column]);
            cut = true;
        }
        cell = std::move(value);
        return cut;
    }
    void OnStartRowUpdate() override { m_writes.emplace_back(); }
    void OnFinishRowUpdate() override {
        ++m_finishedRows;
        if (m_onFinishRow) {
            m_onFinishRow();
        }
    }

    Support::orvex_wstring m_catalog{u""};
    std::vector<Row> m_rows;
    std::vector<ScriptedCell> m_defaults;
    // The writes of each appended or updated row, in order.
    std::vector<std::vector<Write>> m_writes;
    int m_opens = 0;
    // Moves that reached the rows, the one that found no more included.
    int m_sourceMoves = 0;
    int m_closes = 0;
    int m_deletes = 0;
    int m_finishedRows = 0;
    // A default write to this column fails, as to a NOT NULL column without a default.
    int m_columnWithoutDefault = -1;
    // Runs as each row is finished.
    std::function<void()> m_onFinishRow;

protected:
    void DoCloseCursor() override { ++m_closes; }
    bool MoveToBeforeFirstRow() override { return true; }
    bool MoveToNextRow() override {
        ++m_sourceMoves;
        return m_currentRow < static_cast<int64_t>(m_rows.size());
    }

private:
    Row& Current() { return m_rows.at(static_cast<size_t>(m_currentRow)); }

    Support::orvex_wstring m_name;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    std::vector<uint32_t> m_lengths;
    std::vector<bool> m_isCharacter;
};

inline Support::SharedPtr<MemoryTable> MakeMemoryTable(const char16_t* name,
                                                       std::vector<MemoryColumn> columns,
                                                       std::vector<MemoryTable::Row> rows = {}) {
    return Support::SharedPtr<MemoryTable>(new MemoryTable(name, std::move(columns), std::move(rows)));
}

}  // namespace Orvex::SQLEngine::Testing
