#include "Driver/DataEngine/SOSysEnvTable.h"

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOResultCursor.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kSysEnvNamespace = "Orvex::SparkODBC";
constexpr const char* kSysEnvClass = "SOSysEnvTable";

}  // namespace

SOSysEnvTable::SOSysEnvTable(SOStatement& statement, SOConnectionSettings& settings, SOMetadataCache& cache,
                             const std::string& catalog, const std::string& schema, const std::string& table)
    : SOTable(statement, settings, cache, catalog, schema, table, MakeEnvironmentQueryText(settings),
              MakeQueryContext(statement, MakeEnvironmentQueryText(settings))),
      m_rowsNeedSplitting(settings.m_splitEnvRows) {
    GetLog()->LogFunctionEntrance(kSysEnvNamespace, kSysEnvClass, "SOSysEnvTable");
    SOHiveClient& client = GetClient();
    client.AddSysEnvTableRowTorBuffer("sys.env.server.version", settings.m_serverVersion, m_ownRows);
    client.AddSysEnvTableRowTorBuffer("sys.env.distribution.vendor", settings.m_distribution, m_ownRows);
    m_ownRows.rowCount = 2;
    RunEnvironmentQuery();
}

void SOSysEnvTable::RunEnvironmentQuery() {
    SOHiveQueryContext& context = GetQueryContext();
    // Environment rows are text whatever the server says, and their execution errors are not fatal.
    context.internal = true;
    SOHiveClient& client = GetClient();
    GetSelectColumns();
    client.Execute(context);
    client.PrepareSysEnvResultBufferForDataRetrieval(m_ownRows, context);
}

void SOSysEnvTable::OnStartOver() {
    m_onOwnRows = false;
    RunEnvironmentQuery();
}

SOSysEnvTable::~SOSysEnvTable() {
    GetLog()->LogFunctionEntrance(kSysEnvNamespace, kSysEnvClass, "~SOSysEnvTable");
    SOHiveQueryContext& context = GetQueryContext();
    if (context.cursor && context.cursor->currentBlock == &m_ownRows) {
        context.cursor->currentBlock = nullptr;
    }
}

std::string SOSysEnvTable::MakeEnvironmentQueryText(const SOConnectionSettings& settings) {
    return settings.m_useShortEnvQuery ? "set" : "set -v";
}

bool SOSysEnvTable::MoveToNextRow() {
    StartOverAfterClosedPass();
    if (!m_onOwnRows) {
        const SOConnectionSettings& settings = GetSettings();
        const bool overLimit = settings.m_serverType == SHARK_SERVER &&
                               m_currentRow + 1 > static_cast<int64_t>(settings.m_sysTblRowLimit);
        if (!overLimit && SOTable::MoveToNextRow()) {
            // A client that splits every row has split this one already.
            if (m_rowsNeedSplitting && !GetClient().IsRowParsingRequired()) {
                GetClient().ParseCurrentRow(GetQueryContext());
            }
            return true;
        }
        SOResultCursor& cursor = *GetQueryContext().cursor;
        cursor.currentBlock = &m_ownRows;
        cursor.currentRow = -1;
        m_onOwnRows = true;
    }
    return MoveToNextOwnRow();
}

bool SOSysEnvTable::MoveToNextOwnRow() {
    SOResultCursor& cursor = *GetQueryContext().cursor;
    if (cursor.currentRow + 1 >= m_ownRows.rowCount) {
        cursor.currentRow = m_ownRows.rowCount;
        return false;
    }
    ++cursor.currentRow;
    if (m_rowsNeedSplitting || GetClient().IsRowParsingRequired()) {
        GetClient().ParseCurrentRow(GetQueryContext());
    }
    return true;
}

}  // namespace Orvex::SparkODBC
