// Equipment of the driver core's tests: a log that keeps its lines, so that a test can see what was
// logged (and what must never be).
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSILoggerBase.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "Support/orvex_wstring.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC::Testing {

class CoreTestLog : public DSI::DSILoggerBase {
public:
    explicit CoreTestLog(Support::LogLevel level = Support::LOG_TRACE) : DSILoggerBase(level, "", "en-US") {}

    std::vector<std::string> Lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool Contains(const std::string& text) const {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

protected:
    void WriteLine(Support::LogLevel, const char*, const char*, const char*, const char* format,
                   va_list arguments) override {
        std::string line = FormatMessage(format, arguments);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The names of the columns in order; none for no columns.
inline std::vector<std::string> ColumnNames(DSI::IColumns* columns) {
    std::vector<std::string> names;
    for (uint16_t i = 0; columns && i < columns->GetColumnCount(); ++i) {
        Support::orvex_wstring name;
        columns->GetColumn(i)->GetName(name);
        names.push_back(name.GetAsEncodedString(Support::ENC_UTF8));
    }
    return names;
}

// Runs a statement in the session and returns the first cell of its first row ("" for none).
inline std::string FirstCell(apache::hive::service::cli::thrift::TCLIServiceIf& client,
                             const apache::hive::service::cli::thrift::TSessionHandle& session,
                             const std::string& statement) {
    namespace hs2 = apache::hive::service::cli::thrift;
    hs2::TExecuteStatementReq execute;
    execute.sessionHandle = session;
    execute.statement = statement;
    hs2::TExecuteStatementResp executed;
    client.ExecuteStatement(executed, execute);
    EXPECT_EQ(executed.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << executed.status.errorMessage;
    hs2::TFetchResultsReq fetch;
    fetch.operationHandle = executed.operationHandle;
    fetch.maxRows = 10;
    hs2::TFetchResultsResp fetched;
    client.FetchResults(fetched, fetch);
    // Sessions of the first protocol versions get their rows one by one, later ones in columns.
    const auto& rows = fetched.results.rows;
    if (!rows.empty() && !rows[0].colVals.empty()) {
        return rows[0].colVals[0].stringVal.value;
    }
    const auto& columns = fetched.results.columns;
    return columns.empty() || columns[0].stringVal.values.empty() ? "" : columns[0].stringVal.values[0];
}

}  // namespace Orvex::SparkODBC::Testing
