#include "Driver/DataEngine/SOTable.h"

#include <utility>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOMetadataCache.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kTableNamespace = "Orvex::SparkODBC";
constexpr const char* kTableClass = "SOTable";
constexpr int32_t kTableComponent = 100;
// SQLSTATE 42S02.
constexpr auto kTableNotFound = static_cast<Support::DiagState>(57);

constexpr int16_t kTableSqlChar = 1;
constexpr int16_t kTableSqlDecimal = 3;
constexpr int16_t kTableSqlVarchar = 12;
constexpr int16_t kTableSqlWChar = -8;
constexpr int16_t kTableSqlWVarchar = -9;
constexpr uint64_t kTableMaxVarcharLength = 65355;
constexpr uint64_t kTableMaxCharLength = 255;
constexpr int16_t kTableMaxDecimalPrecision = 38;

Support::orvex_wstring TableFromUtf8(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

std::string QuotedTableIdentifier(std::string name) {
    QuarnUtils::BacktickQuote(name);
    return name;
}

std::string QualifiedTableIdentifier(const std::string& schema, const std::string& table) {
    return QuotedTableIdentifier(schema) + "." + QuotedTableIdentifier(table);
}

[[noreturn]] void ThrowTableColumnSizeRefused(uint64_t size) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kTableComponent, u"InvalidVarcharColLenError",
                                  {Support::orvex_wstring(std::to_string(size))});
}

// The size suffix of one column's type, by the rules of the server's CREATE TABLE.
std::string TableColumnSizeSuffix(const Support::SqlTypeMetadata& type,
                                  const SOConnectionSettings& settings) {
    const int16_t sqlType = type.GetSqlType();
    const bool unicode = settings.m_useUnicodeSqlCharacterTypes;
    const bool varchar = sqlType == kTableSqlVarchar || (unicode && sqlType == kTableSqlWVarchar);
    if (varchar && type.GetTypeVariant() == 1) {
        if (type.GetLength() < 1 || type.GetLength() > kTableMaxVarcharLength) {
            ThrowTableColumnSizeRefused(type.GetLength());
        }
        return "(" + std::to_string(type.GetLength()) + ")";
    }
    if (sqlType == kTableSqlChar || (unicode && sqlType == kTableSqlWChar)) {
        if (type.GetLength() < 1 || type.GetLength() > kTableMaxCharLength) {
            ThrowTableColumnSizeRefused(type.GetLength());
        }
        return "(" + std::to_string(type.GetLength()) + ")";
    }
    if (sqlType == kTableSqlDecimal && settings.IsCapabilityLevelAbove(3)) {
        const int16_t precision = type.GetPrecision();
        if (precision < 1 || precision > kTableMaxDecimalPrecision || type.GetScale() > precision) {
            ThrowTableColumnSizeRefused(static_cast<uint64_t>(precision < 0 ? 0 : precision));
        }
        return "(" + std::to_string(precision) + ", " + std::to_string(type.GetScale()) + ")";
    }
    return std::string();
}

// Statements that return no rows, run at once on the client.
void RunTableStatement(SOHiveClient& client, const std::string& text) {
    Support::AutoPtr<SOHiveQueryContext> context =
        client.CreateQueryContext(text, &SOHiveQueryContext::NEVER_CANCELLED, true, nullptr, nullptr);
    client.Execute(*context);
}

}  // namespace

SOTable::SOTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                 const std::string& catalog, const std::string& schema, const std::string& table)
    : SOTable(statement, settings, cache, catalog, schema, table, MakeSelectText(schema, table),
              MakeQueryContext(statement, MakeSelectText(schema, table))) {}

SOTable::SOTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                 const std::string& catalog, const std::string& schema, const std::string& table,
                 const std::string& queryText, Support::AutoPtr<SOHiveQueryContext> context)
    : SOQueryContextOwner(std::move(context)),
      SOResultSetBase(statement, settings, OwnContext()),
      m_catalog(catalog),
      m_schema(schema),
      m_table(table),
      m_queryText(queryText),
      m_cache(cache) {
    if (m_catalog.empty() || m_schema.empty() || m_table.empty()) {
        SQLEngine::ThrowSEInvalidArgument("DataEngine\\QuarnTable", 55);
    }
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "SOTable");
}

SOTable::~SOTable() {
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "~SOTable");
}

Support::AutoPtr<SOHiveQueryContext> SOTable::MakeQueryContext(SOStatement& statement,
                                                               const std::string& queryText) {
    return statement.GetClient().CreateQueryContext(queryText, &statement.GetCancelFlag(), false, nullptr,
                                                    nullptr);
}

std::string SOTable::MakeSelectText(const std::string& schema, const std::string& table) {
    return "SELECT * FROM " + QualifiedTableIdentifier(schema, table);
}

DSI::IColumns* SOTable::GetSelectColumns() {
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "GetSelectColumns");
    SOResultBuffer& holder = *GetQueryContext().resultBuffer;
    if (holder.givenColumns == nullptr) {
        DSI::DSIResultSetColumns& columns = m_cache.GetTableColumns(m_catalog, m_schema, m_table);
        if (columns.GetColumnCount() == 0) {
            ThrowRefusal(u"QuarnTableNoLongerExistError");
        }
        holder.givenColumns = &columns;
        // An internal context takes no columns from the server: these are the ones it reads into.
        if (holder.columnsInUse == nullptr) {
            holder.columnsInUse = &columns;
        }
    }
    return holder.givenColumns;
}

void SOTable::ThrowRefusal(const char16_t* messageKey) const {
    const Support::orvex_wstring name = TableFromUtf8(m_catalog + "." + m_schema + "." + m_table);
    const Support::orvex_wstring key(messageKey);
    const Support::DiagState state = key == Support::orvex_wstring(u"QuarnTableNoLongerExistError")
                                         ? kTableNotFound
                                         : Support::DIAG_GENERAL_ERROR;
    throw Support::ErrorException(state, kTableComponent, key, {name});
}

void SOTable::AppendRow() {
    ThrowRefusal(u"InsertNotSupportedError");
}

void SOTable::DeleteRow() {
    ThrowRefusal(u"DeleteNotSupportedError");
}

bool SOTable::WriteData(uint16_t, Support::SqlData*, int64_t, bool) {
    ThrowRefusal(u"WriteBackNotSupportedError");
}

void SOTable::GetCatalogName(Support::orvex_wstring& out_name) {
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "GetCatalogName");
    out_name = TableFromUtf8(m_catalog);
}

void SOTable::GetSchemaName(Support::orvex_wstring& out_name) {
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "GetSchemaName");
    out_name = TableFromUtf8(m_schema);
}

void SOTable::GetTableName(Support::orvex_wstring& out_name) {
    GetLog()->LogFunctionEntrance(kTableNamespace, kTableClass, "GetTableName");
    out_name = TableFromUtf8(m_table);
}

std::string SOTable::GetBackendTableName() {
    return m_table;
}

void SOTable::DoCloseCursor() {
    SOResultSetBase::DoCloseCursor();
    m_readAgain = m_readAgain || HasStartedFetching();
}

void SOTable::StartOverAfterClosedPass() {
    if (m_readAgain) {
        m_readAgain = false;
        Support::AutoPtr<SOHiveQueryContext> fresh = MakeQueryContext(GetStatement(), m_queryText);
        SOHiveQueryContext& next = *fresh;
        // The old context, and the server operation it holds, go once nothing reads from them.
        StartOver(next);
        ReplaceOwnContext(std::move(fresh));
        OnStartOver();
    }
}

bool SOTable::MoveToNextRow() {
    StartOverAfterClosedPass();
    SOHiveQueryContext& context = GetQueryContext();
    if (!context.executed) {
        GetClient().Execute(context);
    }
    return SOResultSetBase::MoveToNextRow();
}

void SOTable::DropBackendTable(const std::string& schema, const std::string& table, SOHiveClient& client) {
    RunTableStatement(client, "DROP TABLE IF EXISTS " + QualifiedTableIdentifier(schema, table));
}

std::string SOTable::MakeCreateTableText(const std::string& schema, const std::string& table,
                                         DSI::IColumns& columns, const SOConnectionSettings& settings,
                                         bool rowFormat, const char* modifier) {
    std::string text = "CREATE ";
    if (modifier != nullptr) {
        text += modifier;
        text += ' ';
    }
    text += "TABLE " + QualifiedTableIdentifier(schema, table) + " (";
    for (uint16_t i = 0; i < columns.GetColumnCount(); ++i) {
        DSI::IColumn* column = columns.GetColumn(i);
        if (i > 0) {
            text += ", ";
        }
        Support::orvex_wstring name;
        column->GetName(name);
        const Support::SqlTypeMetadata& type = *column->GetMetadata();
        text += QuotedTableIdentifier(name.GetAsEncodedString(Support::ENC_UTF8)) + " " +
                type.GetTypeName().GetAsEncodedString(Support::ENC_UTF8) +
                TableColumnSizeSuffix(type, settings);
    }
    text += ")";
    if (rowFormat) {
        // Values in the files are escaped with a backslash, and NULL is \N, so that a value may hold
        // the delimiters and a NULL string reads back as NULL. Line feed and carriage return are
        // written as \n and \r, which the server reads back as those characters only when told so.
        text += " ROW FORMAT DELIMITED FIELDS TERMINATED BY '" + settings.m_fieldDelimiter +
                "' ESCAPED BY '\\\\'" + " LINES TERMINATED BY '" + settings.m_rowTerminator +
                "' TBLPROPERTIES ('serialization.escape.crlf'='true')";
    }
    return text;
}

void SOTable::CreateBackendTable(const std::string& schema, const std::string& table, DSI::IColumns& columns,
                                 const SOConnectionSettings& settings, SOHiveClient& client,
                                 SOMetadataCache& cache, bool rowFormat, const char* modifier) {
    RunTableStatement(client, MakeCreateTableText(schema, table, columns, settings, rowFormat, modifier));
    cache.AddTable(schema, table);
}

}  // namespace Orvex::SparkODBC
