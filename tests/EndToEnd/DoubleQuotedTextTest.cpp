// Outside native mode a double-quoted text is a name wherever the server's grammar holds a name, also in
// Hive's own statements and in the query of CREATE VIEW and CREATE TABLE, and stays a string wherever it
// holds a string. The server's statement log shows each text as it arrived.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

constexpr const char* kStatementLogVariable = "ORVEX_TEST_SERVER_STATEMENT_LOG";

// The text of one {"text": ...} line as the server writes it.
std::string TextOfLogLine(const std::string& line) {
    std::string text;
    for (size_t i = line.find(": \"") + 3; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            text += line[i];
        } else if (line[++i] == 'u') {
            text += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
            i += 4;
        } else {
            text += line[i];
        }
    }
    return text;
}

// A test server whose statement log this suite reads; the texts join the shared log of the grammar
// check once the suite ends.
class RecordingServer {
public:
    RecordingServer() {
        char path[] = "/tmp/orvex-dq-log-XXXXXX";
        const int file = mkstemp(path);
        close(file);
        m_path = path;
        const char* shared = std::getenv(kStatementLogVariable);
        if (shared != nullptr) {
            m_shared = shared;
        }
        setenv(kStatementLogVariable, m_path.c_str(), 1);
        m_server = std::make_unique<TestServerProcess>();
        if (m_shared) {
            setenv(kStatementLogVariable, m_shared->c_str(), 1);
        } else {
            unsetenv(kStatementLogVariable);
        }
    }
    ~RecordingServer() {
        m_server.reset();
        if (m_shared) {
            std::ofstream(*m_shared, std::ios::app) << std::ifstream(m_path).rdbuf();
        }
        std::remove(m_path.c_str());
    }
    const TestServerProcess& Server() const { return *m_server; }

    // The texts that arrived since the last call.
    std::vector<std::string> NewTexts() {
        std::ifstream log(m_path);
        std::vector<std::string> texts;
        std::string line;
        for (size_t n = 0; std::getline(log, line); ++n) {
            if (n >= m_read) {
                texts.push_back(TextOfLogLine(line));
                m_read = n + 1;
            }
        }
        return texts;
    }

private:
    std::string m_path;
    std::optional<std::string> m_shared;
    std::unique_ptr<TestServerProcess> m_server;
    size_t m_read = 0;
};

class DoubleQuotedText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new RecordingServer(); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }

    static std::unique_ptr<DriverManagerConnection> Connect(bool hs1, const std::string& keys = "") {
        auto connection = std::make_unique<DriverManagerConnection>(
            hs1 ? s_server->Server().Hs1Port() : s_server->Server().Hs2Port(),
            (hs1 ? "SparkServerType=1;" : "") + keys);
        EXPECT_TRUE(connection->Connected()) << connection->Error();
        return connection;
    }

    static RecordingServer* s_server;
};

RecordingServer* DoubleQuotedText::s_server = nullptr;

struct SentCase {
    const char* sql;
    // What reaches the server, byte for byte; null: the statement itself.
    const char* sent;
    // The test server lacks some of the real servers' statements; their text is what counts.
    bool runs = true;
};

// Runs each statement, which must succeed where it runs, and finds the text it sent among those the
// server received.
void ExpectSent(RecordingServer& server, const DriverManagerConnection& connection,
                const std::vector<SentCase>& cases) {
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const std::string sent = c.sent != nullptr ? c.sent : c.sql;
        server.NewTexts();
        DriverManagerStatement statement(connection);
        const SQLRETURN rc = ExecDirectStep(statement, c.sql);
        if (c.runs) {
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
        }
        const std::vector<std::string> texts = server.NewTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), sent), texts.end())
            << "sent: " << (texts.empty() ? std::string("nothing") : texts.front());
    }
}

TEST_F(DoubleQuotedText, IsANameWhereTheGrammarHoldsANameAndAStringWhereItHoldsAString) {
    auto native = Connect(false, "UseNativeQuery=1;");
    for (const char* setup : {"DROP TABLE IF EXISTS dq_a", "CREATE TABLE dq_a (id INT, name STRING, k INT)",
                              "INSERT INTO dq_a VALUES (1, 'one', 1), (2, 'two', 2), (3, 'three', 3)"}) {
        ConnectionRowsStep(*native, setup);
    }
    auto connection = Connect(false);
    // The forms that ran before Hive's statements read names: queries, and Hive's statements with
    // strings only.
    ExpectSent(
        *s_server, *connection,
        {
            {"SELECT \"name\" FROM dq_a WHERE \"name\" = 'two' ORDER BY 1 NULLS FIRST",
             "SELECT `name` FROM dq_a WHERE `name` = 'two' ORDER BY 1 NULLS FIRST"},
            {"SELECT * FROM \"default\".\"dq_a\" x, dq_a y WHERE x.\"id\" = y.\"k\" ORDER BY 1 NULLS FIRST",
             "SELECT * FROM `default`.`dq_a` x, dq_a y WHERE x.`id` = y.`k` ORDER BY 1 NULLS FIRST"},
            {"SHOW TABLES LIKE \"dq_*\"", nullptr},
            {"SET dq.key=\"v\"", nullptr},
            {"CREATE TABLE dq_fmt (id INT, s STRING) ROW FORMAT DELIMITED FIELDS TERMINATED BY \",\" "
             "STORED AS TEXTFILE TBLPROPERTIES (\"k\"=\"v\")",
             nullptr},
            {"CREATE TABLE dq_ctas COMMENT \"a copy\" TBLPROPERTIES (\"k\"=\"v\") AS SELECT \"id\" FROM dq_a",
             "CREATE TABLE dq_ctas COMMENT \"a copy\" TBLPROPERTIES (\"k\"=\"v\") AS SELECT `id` FROM dq_a"},
            // Names in Hive's statements and in the queries of views and tables.
            {"CREATE VIEW dq_v AS SELECT \"id\", \"name\" FROM dq_a WHERE \"k\" > 1",
             "CREATE VIEW dq_v AS SELECT `id`, `name` FROM dq_a WHERE `k` > 1"},
            {"CREATE OR REPLACE VIEW dq_v AS SELECT \"id\", \"name\" FROM dq_a WHERE \"k\" > 2",
             "CREATE OR REPLACE VIEW dq_v AS SELECT `id`, `name` FROM dq_a WHERE `k` > 2"},
            {"CREATE VIEW IF NOT EXISTS \"dq_w\" COMMENT \"c\" AS SELECT \"id\", \"name\" FROM dq_a",
             "CREATE VIEW IF NOT EXISTS `dq_w` COMMENT \"c\" AS SELECT `id`, `name` FROM dq_a"},
            {"CREATE TEMPORARY TABLE dq_tt AS SELECT \"id\", \"name\" FROM dq_a WHERE \"k\" > 1",
             "CREATE TEMPORARY TABLE dq_tt AS SELECT `id`, `name` FROM dq_a WHERE `k` > 1"},
            {"CREATE EXTERNAL TABLE dq_te LOCATION \"/dq/te\" AS SELECT \"id\" FROM dq_a",
             "CREATE EXTERNAL TABLE dq_te LOCATION \"/dq/te\" AS SELECT `id` FROM dq_a"},
            {"CREATE TABLE dq_tw AS WITH w AS (SELECT \"id\", \"name\" FROM dq_a) SELECT \"name\" FROM w",
             "CREATE TABLE dq_tw AS WITH w AS (SELECT `id`, `name` FROM dq_a) SELECT `name` FROM w"},
            {"CREATE TABLE dq_tp AS (SELECT \"id\" FROM dq_a WHERE \"k\" = 3)",
             "CREATE TABLE dq_tp AS (SELECT `id` FROM dq_a WHERE `k` = 3)"},
            {"CREATE TABLE \"dq_orc\" (\"c\" INT) COMMENT \"t\" STORED AS ORC",
             "CREATE TABLE `dq_orc` (`c` INT) COMMENT \"t\" STORED AS ORC"},
            {"ALTER TABLE \"dq_orc\" ADD COLUMNS (\"d\" STRING)",
             "ALTER TABLE `dq_orc` ADD COLUMNS (`d` STRING)"},
            {"TRUNCATE TABLE \"dq_tt\"", "TRUNCATE TABLE `dq_tt`"},
            {"DROP VIEW \"dq_w\"", "DROP VIEW `dq_w`"},
            {"DROP TABLE IF EXISTS \"default\".\"dq_te\"", "DROP TABLE IF EXISTS `default`.`dq_te`"},
            {"USE \"default\"", "USE `default`"},
        });
    EXPECT_EQ(ConnectionRowsStep(*connection,
                                 "SELECT * FROM \"default\".\"dq_a\" x, dq_a y WHERE x.\"id\" = "
                                 "y.\"k\" ORDER BY 1 NULLS FIRST"),
              ConnectionRowsStep(*native, "SELECT * FROM dq_a x, dq_a y WHERE x.id = y.k ORDER BY 1"));
    EXPECT_EQ(SortedRows(*connection, "SELECT * FROM dq_v"),
              SortedRows(*native, "SELECT id, name FROM dq_a WHERE k > 2"));
    EXPECT_EQ(SortedRows(*connection, "SELECT * FROM dq_tw"), SortedRows(*native, "SELECT name FROM dq_a"));
    EXPECT_EQ(SortedRows(*connection, "SELECT * FROM dq_tp"), (std::vector<StepRow>{{"3"}}));
    EXPECT_EQ(SortedRows(*connection, "SELECT * FROM dq_ctas"), SortedRows(*native, "SELECT id FROM dq_a"));
    EXPECT_TRUE(ConnectionRowsStep(*connection, "SELECT * FROM dq_tt").empty());
    EXPECT_EQ(ConnectionRowsStep(*connection, "SHOW COLUMNS IN \"dq_orc\""),
              (std::vector<StepRow>{{"c"}, {"d"}}));
    const std::vector<StepRow> described = ConnectionRowsStep(*connection, "DESCRIBE \"dq_orc\"");
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[1][0], "d");
    EXPECT_EQ(ConnectionRowsStep(*connection, "SHOW TABLES LIKE \"dq_w|dq_te\""), std::vector<StepRow>{});
    EXPECT_EQ(ConnectionRowsStep(*connection, "SET dq.key"), (std::vector<StepRow>{{"dq.key=\"v\""}}));
}

// The query inside every statement kind is a query, and a name after the statement's keywords a name;
// a DEFAULT's value and a directory's path stay strings, also between the queries of a multi-insert;
// a quote doubled in a query's literal reaches the server as HiveQL reads one quote.
TEST_F(DoubleQuotedText, EveryStatementKindReadsItsQueryAsAQuery) {
    auto native = Connect(false, "UseNativeQuery=1;");
    for (const char* setup :
         {"DROP TABLE IF EXISTS dq_m", "DROP VIEW IF EXISTS dq_qv", "DROP TABLE IF EXISTS dq_qt",
          "DROP TABLE IF EXISTS dq_def", "CREATE TABLE dq_m (id INT, name STRING)",
          "INSERT INTO dq_m VALUES (1, 'it''s'), (2, 'its')"}) {
        ConnectionRowsStep(*native, setup);
    }
    auto connection = Connect(false);
    ExpectSent(
        *s_server, *connection,
        {
            {"CACHE TABLE dq_c AS SELECT \"id\" FROM dq_m", "CACHE TABLE dq_c AS SELECT `id` FROM dq_m",
             false},
            {"CACHE LAZY TABLE \"dq_c\" OPTIONS ('storageLevel' 'DISK_ONLY') AS SELECT \"id\" FROM \"dq_m\"",
             "CACHE LAZY TABLE `dq_c` OPTIONS ('storageLevel' 'DISK_ONLY') AS SELECT `id` FROM `dq_m`",
             false},
            {"UNCACHE TABLE IF EXISTS \"dq_c\"", "UNCACHE TABLE IF EXISTS `dq_c`", false},
            {"REFRESH TABLE \"default\".\"dq_m\"", "REFRESH TABLE `default`.`dq_m`", false},
            {"MERGE INTO \"dq_m\" x USING \"dq_m\" y ON x.\"id\" = y.\"id\" WHEN MATCHED THEN UPDATE SET "
             "\"name\" = 'it''s'",
             "MERGE INTO `dq_m` x USING `dq_m` y ON x.`id` = y.`id` WHEN MATCHED THEN UPDATE SET `name` = "
             "'it\\'s'",
             false},
            {"CREATE TABLE dq_def (\"a\" STRING DEFAULT \"x\", b INT)",
             "CREATE TABLE dq_def (`a` STRING DEFAULT \"x\", b INT)", false},
            {"ALTER TABLE dq_def ALTER COLUMN \"a\" SET DEFAULT \"y\"",
             "ALTER TABLE dq_def ALTER COLUMN `a` SET DEFAULT \"y\"", false},
            {"WITH q AS (SELECT \"id\" FROM dq_m) INSERT OVERWRITE DIRECTORY \"/dq/w\" SELECT \"id\" FROM q",
             "WITH q AS (SELECT `id` FROM dq_m) INSERT OVERWRITE DIRECTORY \"/dq/w\" SELECT `id` FROM q",
             false},
            {"FROM dq_m INSERT OVERWRITE DIRECTORY \"/dq/m1\" SELECT \"id\" INSERT OVERWRITE DIRECTORY "
             "\"/dq/m2\" SELECT \"name\"",
             "FROM dq_m INSERT OVERWRITE DIRECTORY \"/dq/m1\" SELECT `id` INSERT OVERWRITE DIRECTORY "
             "\"/dq/m2\" SELECT `name`",
             false},
            {"CREATE VIEW dq_qv AS SELECT \"id\" FROM dq_m WHERE \"name\" = 'it''s'",
             "CREATE VIEW dq_qv AS SELECT `id` FROM dq_m WHERE `name` = 'it\\'s'"},
            {"CREATE TABLE dq_qt AS SELECT \"id\" FROM dq_m WHERE \"name\" = 'it''s'",
             "CREATE TABLE dq_qt AS SELECT `id` FROM dq_m WHERE `name` = 'it\\'s'"},
            {"SELECT \"id\" FROM dq_m WHERE \"name\" = 'it''s' ORDER BY 1 NULLS FIRST",
             "SELECT `id` FROM dq_m WHERE `name` = 'it\\'s' ORDER BY 1 NULLS FIRST"},
        });
    EXPECT_EQ(ConnectionRowsStep(*connection, "SELECT * FROM dq_qv"), (std::vector<StepRow>{{"1"}}));
    EXPECT_EQ(ConnectionRowsStep(*connection, "SELECT * FROM dq_qt"), (std::vector<StepRow>{{"1"}}));
}

// The road the text takes is the same over HiveServer1; native text goes exactly as written.
TEST_F(DoubleQuotedText, ReadsAlikeOverHiveServer1AndNativeTextStaysAsWritten) {
    auto native = Connect(false, "UseNativeQuery=1;");
    for (const char* setup :
         {"DROP TABLE IF EXISTS dq_b", "DROP VIEW IF EXISTS dq_bv", "CREATE TABLE dq_b (id INT, name STRING)",
          "INSERT INTO dq_b VALUES (1, 'one'), (2, 'two')"}) {
        ConnectionRowsStep(*native, setup);
    }
    auto hs1 = Connect(true);
    ExpectSent(*s_server, *hs1,
               {
                   {"CREATE VIEW \"dq_bv\" AS SELECT \"name\" FROM dq_b WHERE \"id\" > 1",
                    "CREATE VIEW `dq_bv` AS SELECT `name` FROM dq_b WHERE `id` > 1"},
               });
    EXPECT_EQ(ConnectionRowsStep(*hs1, "SELECT * FROM dq_bv"), (std::vector<StepRow>{{"two"}}));
    ExpectSent(*s_server, *native,
               {
                   {"SELECT \"name\" FROM dq_b WHERE id = 1", nullptr},
               });
    EXPECT_EQ(ConnectionRowsStep(*native, "SELECT \"name\" FROM dq_b WHERE id = 1"),
              (std::vector<StepRow>{{"name"}}));
    DriverManagerStatement drop(*native);
    EXPECT_EQ(ExecDirectStep(drop, "DROP VIEW \"dq_bv\""), SQL_ERROR);
    EXPECT_NE(drop.Error().find("a name is missing"), std::string::npos) << drop.Error();
}

}  // namespace
}  // namespace Orvex::EndToEnd
