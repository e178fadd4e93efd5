#include "Driver/Core/SOHiveClient.h"

#include <memory>
#include <string>
#include <vector>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/OperationCanceledException.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/DataEngine/SODataEngine.h"
#include "Driver/SQLizer/SOSQLizer.h"
#include "Support/AsciiCase.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_HIVE_CLIENT_COMPONENT_ID = 100;

// A server may name a column of "SELECT *" by its table's alias too ("t.id"); a column's own name may
// hold a dot ("a.b", "t.a.b" with the alias), so only the text before the first dot is a qualifier.
bool SameResultColumnName(const std::string& given, const std::string& server) {
    if (Support::EqualsIgnoreAsciiCase(given, server)) {
        return true;
    }
    const size_t dot = server.find('.');
    return dot != std::string::npos && Support::EqualsIgnoreAsciiCase(given, server.substr(dot + 1));
}

// Describes one side of a difference: the columns there are, or the named ones at their places.
Support::orvex_wstring CountText(size_t count) {
    return Support::orvex_wstring((std::to_string(count) + (count == 1 ? " column" : " columns")).c_str());
}

[[noreturn]] void ThrowResultShapeChanged(const Support::orvex_wstring& described,
                                          const Support::orvex_wstring& returned) {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_HIVE_CLIENT_COMPONENT_ID,
                                  u"QuarnResultShapeChangedError", {described, returned});
}

[[noreturn]] void ThrowResultCountChanged(size_t described, size_t returned) {
    ThrowResultShapeChanged(CountText(described), CountText(returned));
}

std::string ColumnName(DSI::IColumn& column) {
    return column.ReadName().GetAsEncodedString(Support::ENC_UTF8);
}

// The places where two lists of names differ, each side as "column N \"name\"" joined by commas;
// both empty when they agree.
class NameDifference {
public:
    void Add(size_t place, const std::string& described, const std::string& returned) {
        Append(m_described, place, described);
        Append(m_returned, place, returned);
    }
    bool Empty() const { return m_described.empty(); }
    [[noreturn]] void Throw() const {
        ThrowResultShapeChanged(Support::orvex_wstring(m_described.c_str()),
                                Support::orvex_wstring(m_returned.c_str()));
    }

private:
    static void Append(std::string& to, size_t place, const std::string& name) {
        to += (to.empty() ? "column " : ", column ") + std::to_string(place + 1) + " \"" + name + "\"";
    }

    std::string m_described;
    std::string m_returned;
};

// A result has the columns a statement reads when it has as many and each stands at its place by
// name. Types and sizes follow the values a server types its expressions and literals by, so they
// may differ from one execution to the next.
void CheckSameColumns(DSI::IColumns& described, DSI::IColumns& returned) {
    if (described.GetColumnCount() != returned.GetColumnCount()) {
        ThrowResultCountChanged(described.GetColumnCount(), returned.GetColumnCount());
    }
    NameDifference difference;
    for (uint16_t i = 0; i < described.GetColumnCount(); ++i) {
        const std::string before = ColumnName(*described.GetColumn(i));
        const std::string now = ColumnName(*returned.GetColumn(i));
        if (!Support::EqualsIgnoreAsciiCase(before, now)) {
            difference.Add(i, before, now);
        }
    }
    if (!difference.Empty()) {
        difference.Throw();
    }
}

}  // namespace

SOHiveClient::SOHiveClient(Support::ILogger* log, const SOConnectionSettings& settings, void* connection,
                           Support::IWarningListener* warningListener, SOHiveCxnPool* pool)
    : m_log(log),
      m_settings(settings),
      m_connection(connection),
      m_warningListener(warningListener),
      m_pool(pool) {}

SOHiveClient::~SOHiveClient() = default;

void SOHiveClient::PrepareCursor(SOHiveQueryContext& context) {
    if (!context.cursor) {
        context.cursor.reset(new SOResultCursor());
    }
    SOResultCursor& cursor = *context.cursor;
    if (cursor.ready) {
        return;
    }
    DSI::IColumns* columns = context.resultBuffer->columnsInUse;
    cursor.columnCount = columns ? columns->GetColumnCount() : 0;
    cursor.columnTypes.clear();
    for (uint16_t i = 0; i < cursor.columnCount; ++i) {
        cursor.columnTypes.push_back(columns->GetColumn(i)->GetMetadata()->GetTDWType());
    }
    cursor.ready = true;
}

DSI::IColumns* SOHiveClient::GetResultSetSchema(SOHiveQueryContext& context) {
    m_log->LogFunctionEntrance("Orvex::SparkODBC", "SOHiveClient", "GetResultSetSchema");
    SOResultBuffer& holder = *context.resultBuffer;
    if (context.internal) {
        return holder.columnsInUse;
    }
    if (!context.executedColumns) {
        if (context.executed) {
            GetResultSetSchemaInternal(context);
        } else {
            ColumnsBeforeExecution(context);
        }
    }
    if (context.executedColumns) {
        holder.shownColumns = context.executedColumns;
        return context.executedColumns.get();
    }
    if (holder.builtColumns && holder.columnsInUse == holder.builtColumns.get()) {
        holder.shownColumns = holder.builtColumns;
    }
    return holder.columnsInUse;
}

DSI::IColumns* SOHiveClient::ColumnsBeforeExecution(SOHiveQueryContext& context) {
    SOResultBuffer& holder = *context.resultBuffer;
    if (holder.columnsInUse) {
        return holder.columnsInUse;
    }
    if (GetResultSetSchemaWithLimitZeroQuery(context, m_settings)) {
        holder.columnsInUse = holder.builtColumns.get();
    } else if (holder.givenColumns) {
        holder.columnsInUse = holder.givenColumns;
    } else if (m_settings.m_fastSQLPrepare) {
        holder.builtColumns.reset(new DSI::DSIResultSetColumns());
        holder.columnsInUse = holder.builtColumns.get();
    } else {
        Execute(context);
    }
    return holder.columnsInUse;
}

bool SOHiveClient::RunLimitZeroProbe(SOHiveQueryContext& context, const SOConnectionSettings& settings) {
    const std::string& statement = context.GetQuery();
    if (settings.m_disableLimitZero || context.noResult || !IsSelectStatement(statement) ||
        !settings.IsHiveVersionAtLeast014() || context.hasParameters) {
        return false;
    }
    Support::AutoPtr<SOHiveQueryContext> probe;
    const std::string* texts[] = {&statement, context.untranslated.get()};
    for (const std::string* text : texts) {
        if (!text) {
            break;
        }
        probe = CreateQueryContext(BuildLimitZeroQuery(*text), context.cancelFlag, false, nullptr, nullptr);
        probe->resultBuffer->givenColumns = context.resultBuffer->givenColumns;
        probe->probe = true;
        try {
            Execute(*probe);
            break;
        } catch (const DSI::OperationCanceledException&) {
            throw;
        } catch (...) {
            probe.reset();
        }
    }
    if (!probe || !probe->resultBuffer->builtColumns) {
        return false;
    }
    auto columns = std::make_shared<DSI::DSIResultSetColumns>();
    MoveColumns(*probe->resultBuffer->builtColumns, *columns);
    context.resultBuffer->builtColumns = std::move(columns);
    return true;
}

bool SOHiveClient::ResultColumnName(const SOHiveQueryContext& context, size_t i,
                                    const std::string& serverName, std::string& out_name) {
    DSI::IColumns* given = context.resultBuffer->givenColumns;
    if (given) {
        if (i >= given->GetColumnCount()) {
            return false;
        }
        Support::orvex_wstring name;
        given->GetColumn(static_cast<uint16_t>(i))->GetName(name);
        out_name = name.GetAsEncodedString(Support::ENC_UTF8);
        return true;
    }
    out_name = serverName;
    if (context.probe) {
        SOHiveResultSetUtilities::RemoveLimitZeroPrefix(out_name);
    }
    return true;
}

void SOHiveClient::CheckResultHasColumns(const SOHiveQueryContext& context, size_t serverColumnCount,
                                         bool serverHasResult) {
    // A query's result has columns: a description without any lost them on the way, and its rows
    // could not be read. Other statements the server runs without a result (Hive's FROM ... INSERT)
    // have none.
    if (serverColumnCount == 0 && (context.resultBuffer->givenColumns != nullptr || serverHasResult ||
                                   SOHiveResultSetUtilities::AlwaysReturnsRows(context.GetQuery()))) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_HIVE_CLIENT_COMPONENT_ID,
                                      u"QuarnResultWithoutColumnsError");
    }
}

void SOHiveClient::CheckResultShape(const SOHiveQueryContext& context,
                                    const std::vector<std::string>& serverNames) {
    const SOResultBuffer& holder = *context.resultBuffer;
    if (holder.givenColumns == nullptr || context.probe) {
        return;
    }
    const size_t given = holder.givenColumns->GetColumnCount();
    // The generated text may select more than the application (the keys of its ORDER BY, after its own
    // columns); never fewer.
    if (serverNames.size() != given &&
        (serverNames.size() < given || holder.givenColumnsExact || context.ranUntranslated)) {
        ThrowResultCountChanged(given, serverNames.size());
    }
    NameDifference difference;
    for (size_t i = 0; holder.givenColumnsExact && i < given; ++i) {
        Support::orvex_wstring name;
        holder.givenColumns->GetColumn(static_cast<uint16_t>(i))->GetName(name);
        const std::string described = name.GetAsEncodedString(Support::ENC_UTF8);
        if (!SameResultColumnName(described, serverNames[i])) {
            difference.Add(i, described, serverNames[i]);
        }
    }
    if (!difference.Empty()) {
        difference.Throw();
    }
}

void SOHiveClient::DescribeExecutedResult(SOHiveQueryContext& context) {
    SOResultBuffer& holder = *context.resultBuffer;
    // Columns a probe built before execution give way to those of the real result; those an earlier
    // execution built name the columns the result of every later one must have: the table may have
    // been made again with other columns in between.
    std::shared_ptr<DSI::DSIResultSetColumns> previous = std::move(holder.builtColumns);
    DSI::IColumns* const previousInUse = holder.columnsInUse;
    holder.columnsInUse = holder.givenColumns;
    try {
        GetResultSetSchemaInternal(context);
        if (holder.schemaBuilt && previous) {
            CheckSameColumns(*previous, *holder.builtColumns);
        }
    } catch (...) {
        holder.builtColumns = std::move(previous);
        holder.columnsInUse = previousInUse;
        context.spent = true;
        throw;
    }
    // A server types a result by the values it computes from (a literal's digits, a parameter's
    // value), so each execution's result is read and described by its own types; converting it into
    // an earlier one's would cut digits or refuse values that the server gave rightly.
    holder.schemaBuilt = true;
    context.executedColumns = holder.builtColumns;
}

void SOHiveClient::MoveColumns(DSI::DSIResultSetColumns& from, DSI::DSIResultSetColumns& to) {
    while (from.GetColumnCount() > 0) {
        to.AddColumn(from.DetachColumn(0));
    }
}

std::string SOHiveClient::StatementForError(const char* nameSpace, const char* className,
                                            const std::string& statement) {
    if (m_log->GetLogLevel() >= Support::LOG_TRACE) {
        m_log->LogTrace(nameSpace, className, "StatementForError", "The statement that failed: %s",
                        statement.c_str());
    }
    return SODataEngine::MaskLiterals(statement, SODataEngine::SqlDialect::HiveQL);
}

void SOHiveClient::LogFallback(const char* nameSpace, const char* className, const std::string& serverError,
                               const std::string& translated, const std::string& untranslated) {
    const char* format =
        "Server returned semantic analysis error ---%s--- while executing translated query ---%s---. Now "
        "execute the fall back query: %s";
    if (m_log->GetLogLevel() >= Support::LOG_TRACE) {
        m_log->LogTrace(nameSpace, className, "ExecuteWithFallback", format, serverError.c_str(),
                        translated.c_str(), untranslated.c_str());
    } else if (m_log->GetLogLevel() >= Support::LOG_DEBUG) {
        m_log->LogDebug(nameSpace, className, "ExecuteWithFallback", format,
                        SODataEngine::MaskLiterals(serverError, SODataEngine::SqlDialect::HiveQL).c_str(),
                        SODataEngine::MaskLiterals(translated, SODataEngine::SqlDialect::HiveQL).c_str(),
                        SODataEngine::MaskLiterals(untranslated, SODataEngine::SqlDialect::HiveQL).c_str());
    }
}

}  // namespace Orvex::SparkODBC
