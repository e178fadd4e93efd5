// SODataEngine: the data engine of one statement: it chooses each statement's road to the server (the
// text as written, HiveQL generated from the SQL engine's tree, or the text repaired after the engine
// refused it) and opens the tables the SQL engine reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOAETreeXMLVisitor;
class SOCurrentDatabaseManager;
class SOMetadataCache;
class SOStatement;
struct SOConnectionSettings;

// Called only on the application's thread that holds the statement lock.
class SODataEngine : public SQLEngine::DSIExtSqlDataEngine {
public:
    enum class SqlTokenKind : uint8_t { Word, QuotedIdentifier, StringLiteral, LeftParen, RightParen };
    struct SqlToken {
        size_t start;
        size_t length;
        SqlTokenKind kind;
    };
    // How a logged text quotes its literals: SQL-92 doubles a quote inside '...', HiveQL escapes it with
    // a backslash and also quotes with "...". Text of either kind (an application's statement, which
    // may reach the server as written) is masked wherever either reading finds a literal.
    enum class SqlDialect : uint8_t { Sql92, HiveQL, Either };

    // All three are borrowed from the statement's connection, which outlives the engine.
    SODataEngine(SOStatement* statement, SOConnectionSettings& settings,
                 SOCurrentDatabaseManager& databaseManager);
    ~SODataEngine() override;

    // With UseNativeQuery the text goes to the server as written (trailing semicolons blanked).
    // Otherwise the SQL engine prepares it; when the engine refuses it, the text goes to the server
    // with its HIVE catalog qualifiers removed, so that the server, not the driver, judges it. Errors
    // that no other road can mend (RethrowIfFatal) end the call.
    Support::AutoPtr<DSI::IQueryExecutor> Prepare(const Support::orvex_wstring& sql) override;
    // The statement runs on the server as the HiveQL the generator writes for it, except those the
    // engine keeps: CREATE and DROP TABLE, INSERT ... VALUES below Hive 0.14, and queries of the
    // server-environment table. A statement the generator refuses throws, so Prepare takes the next road.
    Support::AutoPtr<DSI::IQueryExecutor> CreateQueryExecutor(
        Support::AutoPtr<SQLEngine::AEStatements> statements) override;
    // At trace level only: the algebra tree as one XML text in the log.
    void LogAETreeXML(SQLEngine::AEStatement* statement);

    // Every catalog result, with its search arguments first brought into the server's letter case. A
    // table or column call also fixes the schema argument the metadata helper of that call filters by.
    Support::AutoPtr<DSI::IResult> CreateCatalogResult(DSI::MetadataTableID id,
                                                       const std::vector<Support::Variant>& arguments,
                                                       const Support::orvex_wstring& escape,
                                                       const Support::orvex_wstring& identifierQuote,
                                                       bool metadataId) override;
    // The catalog, the schemas and the type information come from the driver; null (the SQL engine's
    // own rows, through the metadata helper and OpenTable) for everything else.
    Support::AutoPtr<DSI::DSIMetadataSource> MakeNewMetadataTable(
        DSI::MetadataTableID id, DSI::DSIMetadataRestrictions& restrictions,
        const Support::orvex_wstring& escape, const Support::orvex_wstring& identifierQuote,
        bool metadataId) override;
    Support::SharedPtr<SQLEngine::DSIExtResultSet> OpenTable(const Support::orvex_wstring& catalog,
                                                             const Support::orvex_wstring& schema,
                                                             const Support::orvex_wstring& table,
                                                             int32_t openMode) override;
    // A server function under the catalog SPARK and an empty schema, found by its exact name; null
    // otherwise.
    Support::SharedPtr<SQLEngine::DSIExtProcedure> OpenProcedure(
        const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& procedure) override;
    // Beside the base's states, every failure of a server call: a lost, refused or timed-out
    // connection, a reply that could not be read, a statement that may have run. Only the server's
    // answer about the object, or a description of it the driver cannot read, leaves one object out.
    bool EndsCatalogCall(const Support::ErrorException& error) const override;
    Support::AutoPtr<SQLEngine::MetadataHelper> CreateMetadataHelper() override;
    // The engine's hooks with CREATE TABLE columns named by the server's types.
    Support::AutoPtr<SQLEngine::DSIExtCustomBehaviorProvider> CreateCustomBehaviorProvider() override;
    // CREATE TABLE and DROP TABLE IF EXISTS on the server, every name back-quoted; an empty schema is
    // the current database. The catalog of DropTable is not used. With temporary tables on, a "#" name
    // is the connection's temporary table instead.
    void CreateTable(const Support::SharedPtr<SQLEngine::TableSpecification>& specification) override;
    void DropTable(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                   const Support::orvex_wstring& table) override;

    // The statement's: the engine's executions and the tables it opens share one cancel.
    SQLEngine::SECancelFlag* GetStatementCancelFlag() override;

    SOStatement& GetSOStatement() const { return *m_statement; }
    SOConnectionSettings& GetSettings() const { return m_settings; }
    // Made on first use, over the statement's client; lives as long as the engine.
    SOMetadataCache& GetMetadataCache();
    // The last Prepare's text with its catalog qualifiers removed and its identifiers back-quoted
    // (UTF-8): what the server runs when the generated HiveQL fails there.
    const std::string& GetNativeText() const { return m_nativeText; }

    // The text's trailing run of semicolons and white space with each semicolon blanked, so the length
    // stays; true when a semicolon was blanked.
    static bool StripTrailingSemicolons(std::string& io_text);
    // SQL tokens in text order; white space and comments ("--" to the line end, "/*" to "*/") separate
    // them and are none. Quotes and comments left open run to the end.
    static std::vector<SqlToken> TokenizeSql(const std::string& text);
    // Same length, each byte the keyword's upper- or lower-case byte (keyword given in upper case).
    static bool MatchesKeyword(const std::string& text, const SqlToken& token, const char* keyword);
    // Every match of the pattern outside quoted identifiers and string literals replaced by the format
    // (regular-expression syntax); quoted text is never changed, except that a quoted identifier whose
    // inner text is exactly plainQuotedName may take part in a match.
    static std::string ReplaceOutsideQuotes(const std::string& text, const char* pattern, const char* format,
                                            const char* plainQuotedName = nullptr);
    // " HIVE.", " \"HIVE\".", " `HIVE`." and the same after "(" lose the catalog (upper-case HIVE only),
    // outside literals and other quoted names.
    static std::string RemoveCatalogQualifiers(const std::string& text);
    // String and number literals replaced by "?": the statement as the info log shows it.
    static std::string MaskLiterals(const std::string& text, SqlDialect dialect);
    // Text that may quote a statement's literals as the log may show it: whole at trace level, masked
    // below it.
    static std::string TextForLog(const Support::ILogger& log, const std::string& text, SqlDialect dialect);
    // Every double-quoted name outside literals and comments written back-quoted, the only quoting of
    // names that the server reads (it takes "..." for a string); one left open stays as written. In
    // queries, UPDATE, DELETE and MERGE every double-quoted text is a name, but for a partition's values.
    // In Hive's statements (CREATE TABLE, VIEW and DATABASE, DROP, ALTER, TRUNCATE, DESCRIBE, SHOW, USE,
    // LOAD, INSERT, CACHE, UNCACHE, REFRESH, ...) it is a name where the server's grammar holds one, and
    // stays a string where the grammar holds a string (COMMENT, LOCATION, DEFAULT, properties, SHOW
    // patterns, partition values, paths, ROW FORMAT and storage clauses); their queries hold names only.
    // A quote doubled inside a query's '...' is written backslash-escaped, the one quote HiveQL reads.
    // Other statements (SET, ADD JAR, ...), and a text whose literals SQL and HiveQL end at different
    // places (a backslash before a quote), stay as written.
    static std::string BackQuoteIdentifiers(const std::string& text);
    // Splits "INSERT INTO|OVERWRITE [TABLE] t ... SELECT ..." into its clause ("INSERT INTO TABLE t  ")
    // and the SELECT part, which replaces io_text; false leaves both unchanged, also for Hive's
    // INSERT OVERWRITE [LOCAL] DIRECTORY.
    static bool SplitInsertIntoSelect(std::string& io_text, std::string& out_clause);
    // CREATE TABLE ... AS SELECT with the quoted names of its table and query back-quoted (the clauses
    // between them as written) and the parentheses the server refuses after FROM taken away; false for
    // any other statement, and where SQL and HiveQL end its literals at different places.
    static bool RewriteCreateTableAsSelect(const std::string& text, std::string& out_text);
    // Rethrows errors that end a Prepare (an existing or missing table, a cancel, and the driver's own
    // failures of temporary tables, reconnection and scalar functions) as they were thrown; returns for
    // the others. Call it only inside the handler that caught the error.
    static void RethrowIfFatal(const Support::ErrorException& error);

private:
    // The executor the engine prepared, or none when the engine refused the text for a reason that
    // another road may mend; the first such reason is kept in io_refusal.
    Support::AutoPtr<DSI::IQueryExecutor> PrepareOnEngine(std::optional<Support::ErrorException>& io_refusal);
    Support::AutoPtr<DSI::IQueryExecutor> MakeNativeExecutor(const std::string& text);
    void LogText(const std::string& label, const std::string& text, SqlDialect dialect);
    // An empty schema is the connection's current database; any other is lower-cased. UTF-8.
    std::string ResolveSchemaName(const Support::orvex_wstring& schema);
    // A lower-cased name that belongs to the connection's temporary tables rather than the server.
    bool IsTemporaryTable(const std::string& table) const;

    SOStatement* m_statement;
    SOConnectionSettings& m_settings;
    SOCurrentDatabaseManager& m_databaseManager;
    Support::orvex_wstring m_statementText;
    std::string m_insertClause;
    std::string m_nativeText;
    Support::AutoPtr<SOMetadataCache> m_metadataCache;
    Support::AutoPtr<SOAETreeXMLVisitor> m_treeWriter;
    // The last table or column call's schema argument (lower-cased, NULL for none), its escape text in
    // UTF-8 and its metadata-ID flag: what the metadata helper of that call filters schemas by.
    Support::orvex_wstring m_schemaRestriction;
    std::string m_escapeText;
    bool m_metadataId = false;
};

}  // namespace Orvex::SparkODBC
