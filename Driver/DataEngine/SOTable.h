// SOTable: one server table as a table of the SQL engine: its rows read by one SELECT of the whole
// table, its columns from the metadata cache; it refuses every write. Also the builders of the CREATE
// TABLE and DROP TABLE statements that make and remove server tables.
#pragma once

#include <cstdint>
#include <string>

#include "Driver/DataEngine/SOQueryContextOwner.h"
#include "Driver/DataEngine/SOResultSetBase.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SparkODBC {

class SOHiveClient;
class SOHiveQueryContext;
class SOMetadataCache;

class SOTable : private SOQueryContextOwner, public SOResultSetBase {
public:
    // Names in UTF-8, none empty (else SEInvalidArgumentException "InvalidArgument"). Nothing reaches
    // the server before the first row is asked for. The cache is borrowed.
    SOTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
            const std::string& catalog, const std::string& schema, const std::string& table);
    ~SOTable() override;

    // The metadata cache's description of the table; a table the server describes with no column
    // throws "QuarnTableNoLongerExistError" (42S02).
    DSI::IColumns* GetSelectColumns() override;
    // The three throw "InsertNotSupportedError", "DeleteNotSupportedError" and
    // "WriteBackNotSupportedError".
    void AppendRow() override;
    void DeleteRow() override;
    bool WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) override;
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;

    // The name the server knows the table by.
    virtual std::string GetBackendTableName();
    // The statement that reads the table.
    const std::string& GetQueryText() const { return m_queryText; }

    // SELECT * FROM `schema`.`table`: names are always quoted, whatever they hold.
    static std::string MakeSelectText(const std::string& schema, const std::string& table);
    // DROP TABLE IF EXISTS `schema`.`table`, run on the client.
    static void DropBackendTable(const std::string& schema, const std::string& table, SOHiveClient& client);
    // CREATE [modifier ]TABLE `schema`.`table` (`column` TYPE[(size)], ...) with, when rowFormat is
    // set, the delimited-text row format of driver-side tables. A VARCHAR or CHAR length or a DECIMAL
    // precision out of the server's range throws "InvalidVarcharColLenError".
    static std::string MakeCreateTableText(const std::string& schema, const std::string& table,
                                           DSI::IColumns& columns, const SOConnectionSettings& settings,
                                           bool rowFormat, const char* modifier);
    // Runs MakeCreateTableText's statement on the client, then records the table in the cache.
    static void CreateBackendTable(const std::string& schema, const std::string& table,
                                   DSI::IColumns& columns, const SOConnectionSettings& settings,
                                   SOHiveClient& client, SOMetadataCache& cache, bool rowFormat,
                                   const char* modifier);

protected:
    // For tables read by another statement; the context is the table's own.
    SOTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
            const std::string& catalog, const std::string& schema, const std::string& table,
            const std::string& queryText, Support::AutoPtr<SOHiveQueryContext> context);

    // Runs the statement on the first call, and anew on the first call after a closed pass.
    bool MoveToNextRow() override;
    // A pass that read rows, once closed, makes the next read run the statement again: a table has no
    // rewind, and a second execution of a kept tree must see the rows too.
    void DoCloseCursor() override;
    // After the fresh context took the place of the old one, before it runs.
    virtual void OnStartOver() {}
    // Gives the table a fresh context when a closed pass read rows; a row move calls it first.
    void StartOverAfterClosedPass();

    SOMetadataCache& GetMetadataCache() { return m_cache; }
    const std::string& GetCatalog() const { return m_catalog; }
    const std::string& GetSchema() const { return m_schema; }
    const std::string& GetTable() const { return m_table; }

    // A context over the statement's cancel flag, so that a cancel of the engine's execution stops the
    // server operation too; the server is only asked when rows are read.
    static Support::AutoPtr<SOHiveQueryContext> MakeQueryContext(SOStatement& statement,
                                                                 const std::string& queryText);

private:
    [[noreturn]] void ThrowRefusal(const char16_t* messageKey) const;

    std::string m_catalog;
    std::string m_schema;
    std::string m_table;
    std::string m_queryText;
    SOMetadataCache& m_cache;
    bool m_readAgain = false;
};

}  // namespace Orvex::SparkODBC
