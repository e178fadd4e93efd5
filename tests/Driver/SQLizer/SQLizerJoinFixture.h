// SQLizerJoinFixture: four small tables with NULLs in keys and values, known both to the SQL engine and
// to a test server shared by the suite, for checking the HiveQL written for joins by the rows it returns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AttributeData.h"
#include "tests/Driver/SQLizer/SQLizerTestBench.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"

namespace Orvex::SparkODBC::Testing {

inline constexpr const char* kSQLizerJoinTables[] = {
    "CREATE TABLE ta (k INT, a INT, s STRING)",
    "INSERT INTO ta VALUES (1, 10, 'x'), (2, NULL, 'y'), (3, 30, NULL), (NULL, 40, 'z'), (5, 10, 'x')",
    "CREATE TABLE tb (k INT, b INT, s STRING)",
    "INSERT INTO tb VALUES (1, 100, 'x'), (2, 200, NULL), (4, NULL, 'w'), (NULL, 300, 'z'), (1, 110, 'y')",
    "CREATE TABLE tc (k INT, c INT)",
    "INSERT INTO tc VALUES (1, 1000), (3, NULL), (4, 4000), (NULL, 5000)",
    "CREATE TABLE td (k INT, d INT)",
    "INSERT INTO td VALUES (2, 7), (3, 8), (NULL, NULL), (5, 9)",
};

class SQLizerJoinFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new SQLizerServer();
        for (const char* statement : kSQLizerJoinTables) {
            std::string error;
            s_server->Rows(statement, error);
            ASSERT_EQ(error, "") << statement;
        }
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    SQLizerJoinFixture() {
        namespace C = DSI::Testing;
        SQLEngine::Testing::BuilderEngine& engine = m_bench.Engine();
        engine.AddTable(u"ta", {{u"k", C::kInteger}, {u"a", C::kInteger}, {u"s", C::kVarChar}});
        engine.AddTable(u"tb", {{u"k", C::kInteger}, {u"b", C::kInteger}, {u"s", C::kVarChar}});
        engine.AddTable(u"tc", {{u"k", C::kInteger}, {u"c", C::kInteger}});
        engine.AddTable(u"td", {{u"k", C::kInteger}, {u"d", C::kInteger}});
        engine.Engine().SetProperty(3, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Y")));
    }

    SQLEngine::AEStatement* Prepare(const std::string& sql) { return m_bench.Engine().Prepare(sql); }

    // The HiveQL of a tree built from the SQL (and perhaps rewritten since), with the one parameter's
    // value written in when there is one.
    std::string HiveQL(SQLEngine::AEStatement* statement, const std::string& sql,
                       const int32_t* parameter = nullptr) {
        SQLEngine::Testing::LimitProperties limits;
        SQLEngine::PSLimitChecker checker(limits.Lookup(), true, true);
        SQLEngine::PSParseTreeBuilder parser(
            &checker,
            Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
        ApplySQLizerHiveVersion("1.2", m_settings);
        SOSQLizer sqlizer(statement, parser.Parse(), nullptr, nullptr, &m_settings, std::string());
        SQLizerTestParameter value = SQLizerTestParameter::Value(SQL_INTEGER, parameter ? *parameter : 0);
        std::vector<DSI::IParameterSource*> sources{&value};
        if (parameter != nullptr) {
            sqlizer.in_paramSources(&sources);
        }
        std::string text;
        sqlizer.Generate(text);
        return text;
    }

    // The rows, sorted, so that two results compare as multisets.
    static std::vector<std::string> SortedRows(const std::string& statement) {
        std::string error;
        const std::string rows = s_server->Rows(statement, error);
        EXPECT_EQ(error, "") << statement;
        std::vector<std::string> sorted;
        size_t start = 0;
        while (!rows.empty() && start <= rows.size()) {
            const size_t end = std::min(rows.find(';', start), rows.size());
            sorted.push_back(rows.substr(start, end - start));
            start = end + 1;
        }
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    SQLizerTestBench m_bench;
    SOConnectionSettings m_settings;

private:
    static inline SQLizerServer* s_server = nullptr;
};

}  // namespace Orvex::SparkODBC::Testing
