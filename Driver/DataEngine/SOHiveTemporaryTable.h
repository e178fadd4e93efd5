// SOHiveTemporaryTable: the server side of one driver-side temporary table: a backend table on the
// server and the HDFS file whose rows LOAD DATA moves into it.
#pragma once

#include <cstdint>
#include <string>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class HDFSAppendStream;
class HDFSFileManager;
class SOHiveClient;
class SOHiveClientFactory;
class SOMetadataCache;
class SOTemporaryTableManager;
struct SOConnectionSettings;

// Owned by the temporary-table manager and used only through its locked handle, so one table is
// never written by two statements at once. The file is delimited text: a line per row, each field
// followed by the field terminator, NULL as \N, and a backslash before each backslash and field
// terminator, line feed as \n and carriage return as \r, which the backend table's ROW FORMAT
// (ESCAPED BY '\\') reads back.
class SOHiveTemporaryTable {
public:
    static constexpr const char* NULL_FIELD = "\\N";

    // Everything is borrowed and must outlive the table.
    SOHiveTemporaryTable(const std::string& schema, const std::string& odbcName,
                         SOTemporaryTableManager& manager, HDFSFileManager& hdfsFileManager,
                         SOHiveClientFactory& clientFactory, const SOConnectionSettings& settings,
                         Support::ILogger& log);
    // Never throws. Rows never loaded are discarded and their file deleted; below Hive 0.14 the
    // backend table is dropped too (from 0.14 on it is a TEMPORARY table, which ends with the session).
    ~SOHiveTemporaryTable();
    SOHiveTemporaryTable(const SOHiveTemporaryTable&) = delete;
    SOHiveTemporaryTable& operator=(const SOHiveTemporaryTable&) = delete;

    const std::string& GetBackendTableName() const;
    uint16_t GetColumnCount() const;
    const std::string& GetOdbcName() const;
    // Plain and URL-encoded paths of the current file; empty before the first file.
    const std::string& GetHdfsPath() const { return m_hdfsPath; }
    const std::string& GetHdfsUrlPath() const { return m_hdfsUrlPath; }

    // The HDFS server's time (milliseconds since 1970) plus TempTableTTL minutes.
    uint64_t GetTempTableExpiryTimestamp();
    // Hex keeps the name to letters, digits and "_" whatever the application's name was.
    void GenerateBackendTempTableName();
    void GenerateHdfsFilePath();

    // Creates the backend table; gives the column count. Errors of the server pass unchanged.
    uint16_t CreateTable(DSI::IColumns& columns, SOHiveClient& client, SOMetadataCache& metadataCache);
    // Creates the next file unless one is waiting for its load.
    void CreateHDFSFile();
    // Appends one row's fields to the current file, creating and opening it first when needed, after
    // the line terminator unless the row is the file's first. A row whose write fails leaves nothing:
    // neither its text nor its terminator, so no later load reads a row that was never inserted.
    void AppendRowText(const std::string& fields);
    // Sends what is buffered and moves the file into the backend table; nothing when no file waits.
    // A failed load throws "LoadDataIntoTempTableError" and keeps file and text for the next try.
    void LoadDataToTable(SOHiveClient& client);
    // Drops the backend table and deletes a waiting file; never throws.
    void DropTable(SOHiveClient& client);

    // Appends value as the text of one field, escaped for the file format above.
    static void AppendEscapedField(const char* value, size_t length, char fieldTerminator, std::string& out);

private:
    void DiscardFile() noexcept;

    std::string m_schema;
    std::string m_odbcName;
    std::string m_backendName;
    std::string m_hdfsPath;
    std::string m_hdfsUrlPath;
    SOHiveClientFactory& m_clientFactory;
    SOTemporaryTableManager& m_manager;
    HDFSFileManager& m_hdfsFileManager;
    Support::AutoPtr<HDFSAppendStream> m_appendStream;
    // The row being appended, terminator and fields, kept to spare an allocation per row.
    std::string m_rowText;
    const SOConnectionSettings& m_settings;
    Support::ILogger& m_log;
    uint32_t m_fileOrdinal = 0;
    uint16_t m_columnCount = 0;
    bool m_fileExists = false;
    bool m_firstRowOfFile = true;
    bool m_backendTableExists = false;
};

}  // namespace Orvex::SparkODBC
