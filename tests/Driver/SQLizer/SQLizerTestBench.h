// SQLizerTestBench: application SQL through the real parser and builders against tables shaped like
// the test server's, written as HiveQL by the driver's generator for a chosen Hive version, and run on
// a test server started in-process on a free port.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "DSI/IParameterSource.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/SQLizer/SOSQLizer.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"
#include "tests/TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {

// A Hive version and the capability level the connection derives from it.
struct SQLizerHiveVersion {
    const char* name;
    uint16_t major;
    uint16_t minor;
    int32_t level;
};

constexpr SQLizerHiveVersion kSQLizerHiveVersions[] = {
    {"0.7", 0, 7, 0},   {"0.10", 0, 10, 1}, {"0.11", 0, 11, 2}, {"0.12", 0, 12, 3},
    {"0.13", 0, 13, 4}, {"1.1", 1, 1, 4},   {"1.2", 1, 2, 4},
};

inline void ApplySQLizerHiveVersion(const std::string& version, SOConnectionSettings& io_settings) {
    for (const SQLizerHiveVersion& known : kSQLizerHiveVersions) {
        if (version == known.name) {
            io_settings.m_hiveMajorVersion = known.major;
            io_settings.m_hiveMinorVersion = known.minor;
            io_settings.m_capabilityLevel = known.level;
            return;
        }
    }
    ADD_FAILURE() << "no such version in the table: " << version;
}

// The key of an ErrorException (engine or driver), or empty.
inline std::string SQLizerErrorKey(const Support::ErrorException& e) {
    return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

// The tables are the test server's; small is also reachable as default.small, the schema name the
// server knows its one database by.
class SQLizerTestBench {
public:
    SQLizerTestBench() {
        using SQLEngine::Testing::BuilderColumn;
        namespace C = DSI::Testing;
        m_engine.AddTable(u"all_types", {{u"id", C::kInteger},
                                         {u"c_boolean", SQL_BIT},
                                         {u"c_tinyint", SQL_TINYINT},
                                         {u"c_smallint", C::kSmallInt},
                                         {u"c_int", C::kInteger},
                                         {u"c_bigint", C::kBigInt},
                                         {u"c_float", SQL_REAL},
                                         {u"c_double", C::kDouble},
                                         {u"c_string", C::kVarChar},
                                         {u"c_varchar", C::kVarChar},
                                         {u"c_char", C::kChar},
                                         {u"c_date", C::kTypeDate},
                                         {u"c_timestamp", C::kTypeTimestamp}});
        m_engine.AddTable(u"small", {{u"id", C::kInteger}, {u"name", C::kVarChar}});
        m_engine.AddTable(u"small", {{u"id", C::kInteger}, {u"name", C::kVarChar}}, u"default");
        m_engine.AddTable(u"target", {{u"a", C::kInteger}, {u"b", C::kVarChar}, {u"c", SQL_BIT}});
    }

    SQLEngine::Testing::BuilderEngine& Engine() { return m_engine; }

    // The generator of the statement for the version; the settings live in the bench.
    std::unique_ptr<SOSQLizer> MakeSQLizer(const std::string& sql, const std::string& version,
                                           const std::string& insertClause = std::string(),
                                           Support::ILogger* log = nullptr) {
        ApplySQLizerHiveVersion(version, m_settings);
        SQLEngine::AEStatement* statement = m_engine.Prepare(sql);
        EXPECT_NE(statement, nullptr) << sql;
        SQLEngine::Testing::LimitProperties limits;
        SQLEngine::PSLimitChecker checker(limits.Lookup(), true, true);
        SQLEngine::PSParseTreeBuilder parser(
            &checker,
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        return std::make_unique<SOSQLizer>(statement, parser.Parse(), log, nullptr, &m_settings,
                                           insertClause);
    }

    // The HiveQL of the statement, or "error: " and the key of what the generator or builder threw.
    std::string Generate(const std::string& sql, const std::string& version,
                         std::vector<DSI::IParameterSource*>* parameters = nullptr) {
        try {
            std::unique_ptr<SOSQLizer> sqlizer = MakeSQLizer(sql, version);
            if (parameters != nullptr) {
                sqlizer->in_paramSources(parameters);
            }
            std::string text;
            sqlizer->Generate(text);
            return text;
        } catch (const Support::ErrorException& e) {
            return "error: " + SQLizerErrorKey(e);
        }
    }

private:
    SQLEngine::Testing::BuilderEngine m_engine;
    SOConnectionSettings m_settings;
};

// The test server for a whole suite: started on a free port before the first case, stopped after the
// last. Rows come back as cells joined by "|" and rows by ";".
class SQLizerServer {
public:
    SQLizerServer() : m_server(TestServer::ServerOptions()) { m_server.Start(); }

    TestServer::Testing::Hs2Session& Session() {
        if (!m_session) {
            m_session = std::make_unique<TestServer::Testing::Hs2Session>(m_server.Hs2Port());
        }
        return *m_session;
    }

    // Empty with the server's message when the statement fails.
    std::string Rows(const std::string& hiveQL, std::string& out_error) {
        auto response = Session().Execute(hiveQL);
        if (response.status.statusCode != TestServer::Testing::hs2::TStatusCode::SUCCESS_STATUS) {
            out_error = response.status.errorMessage;
            return std::string();
        }
        if (!response.operationHandle.hasResultSet) {
            return std::string();
        }
        std::string text;
        for (const std::vector<std::string>& row : Session().Rows(response.operationHandle)) {
            if (!text.empty()) {
                text += ';';
            }
            for (size_t i = 0; i < row.size(); ++i) {
                text += (i > 0 ? "|" : "") + row[i];
            }
        }
        return text;
    }

private:
    TestServer::TestServer m_server;
    std::unique_ptr<TestServer::Testing::Hs2Session> m_session;
};

}  // namespace Orvex::SparkODBC::Testing
