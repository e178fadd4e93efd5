// SOTemporaryTable: a driver-side temporary table as one statement's table of the SQL engine: read
// from its backend table, written as lines of its HDFS file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Driver/DataEngine/SOTable.h"

namespace Orvex::SparkODBC {

class SOTemporaryTableManager;

// Every operation holds the table's lock (the manager's locked handle) for its own length only.
class SOTemporaryTable : public SOTable {
public:
    // Open type 0 opens for reading: rows written before are loaded first, so the read sees them.
    // Throws "TempTableNotExistError" when the manager has no such table.
    SOTemporaryTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                     SOTemporaryTableManager& manager, const std::string& catalog, const std::string& schema,
                     const std::string& table, int32_t openType);
    ~SOTemporaryTable() override;

    void AppendRow() override;
    // NULL (or the default) makes the field \N; any other value is appended as UTF-8 text, escaped,
    // so a long value may arrive in pieces. Answers false.
    bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) override;
    void OnFinishRowUpdate() override;
    std::string GetBackendTableName() override;

private:
    SOTemporaryTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                     SOTemporaryTableManager& manager, const std::string& catalog, const std::string& schema,
                     const std::string& table, int32_t openType, const std::string& queryText);
    // The value's text in UTF-8 into m_scratch; a failed conversion throws.
    void ValueText(Support::SqlData& data, uint16_t column);

    SOTemporaryTableManager& m_manager;
    // The escaped fields of the row being written.
    std::vector<std::string> m_cells;
    std::string m_scratch;
};

}  // namespace Orvex::SparkODBC
