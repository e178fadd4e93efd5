// Statements the engine keeps, through the unixODBC Driver Manager into the engine-backed store: column
// types CREATE TABLE takes, statements that fail leaving their table as it was, and prepared statements
// whose table was dropped.
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;
using DmlRows = std::vector<std::vector<std::string>>;

SQLCHAR* DmlText(const std::string& sql) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str()));
}

class EngineStoreDml : public ::testing::Test {
protected:
    void SetUp() override {
        m_connection.reset(new DriverManagerConnection(0, ""));
        ASSERT_TRUE(m_connection->Connected()) << m_connection->Error();
    }

    // The statement's return code; its diagnostics in out_error.
    SQLRETURN Run(const std::string& sql, std::string* out_error = nullptr) {
        DriverManagerStatement statement(*m_connection);
        const SQLRETURN code = SQLExecDirect(statement.Handle(), DmlText(sql), SQL_NTS);
        if (out_error != nullptr) {
            *out_error = statement.Error();
        }
        return code;
    }
    void MustRun(const std::string& sql) {
        std::string error;
        const SQLRETURN code = Run(sql, &error);
        ASSERT_TRUE(SQL_SUCCEEDED(code) || code == SQL_NO_DATA) << sql << ": " << error;
    }
    DmlRows Select(const std::string& sql) {
        DriverManagerStatement statement(*m_connection);
        EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement.Handle(), DmlText(sql), SQL_NTS)))
            << sql << ": " << statement.Error();
        return statement.Rows();
    }

    std::unique_ptr<DriverManagerConnection> m_connection;
};

TEST_F(EngineStoreDml, ColumnTypesTakeTheirLengthsOrRefuseClearly) {
    // CHAR without a length holds one character.
    MustRun("CREATE TABLE lc (c CHAR, b BINARY)");
    MustRun("INSERT INTO lc VALUES ('x', NULL)");
    EXPECT_EQ(Select("SELECT c FROM lc"), (DmlRows{{"x"}}));
    std::string error;
    EXPECT_EQ(Run("INSERT INTO lc VALUES ('xy', NULL)", &error), SQL_ERROR);
    EXPECT_NE(error.find("22001"), std::string::npos) << error;

    const struct {
        const char* sql;
        const char* says;
    } refused[] = {
        {"CREATE TABLE lv (v VARCHAR)", "VARCHAR needs a length"},
        {"CREATE TABLE ld (d DECIMAL(40,2))", "largest allowed is 38"},
        {"CREATE TABLE ln (n NUMERIC(39))", "largest allowed is 38"},
        // No value would fit: refused when the column is made, not at every insert.
        {"CREATE TABLE lz (c CHAR(0))", "smallest allowed is 1"},
        {"CREATE TABLE lz (v VARCHAR(0))", "smallest allowed is 1"},
        {"CREATE TABLE lz (d DECIMAL(0,0))", "smallest allowed is 1"},
        {"CREATE TABLE lz (d DECIMAL(5,6))", "largest allowed is its precision, 5"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Run(c.sql, &error), SQL_ERROR);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(Run("SELECT * FROM lv", &error), SQL_ERROR);
    EXPECT_EQ(Run("SELECT * FROM lz", &error), SQL_ERROR);
    MustRun("CREATE TABLE lm (d DECIMAL(38,2), v VARCHAR(1), e DECIMAL(3,3), f DECIMAL(1))");
    MustRun("INSERT INTO lm VALUES (123.45, 'v', 0.125, 7)");
    EXPECT_EQ(Select("SELECT d, v, e, f FROM lm"), (DmlRows{{"123.45", "v", "0.125", "7"}}));
}

// A unique index holds no key twice among keys without NULL: made over rows that repeat one it is
// refused, and an INSERT or UPDATE that would repeat one is refused and leaves the table as it was.
TEST_F(EngineStoreDml, AUniqueIndexRefusesARepeatedKey) {
    MustRun("CREATE TABLE uk (a INTEGER, b VARCHAR(4))");
    MustRun("INSERT INTO uk VALUES (1, 'x'), (2, 'x'), (NULL, 'y'), (NULL, 'y'), (3, NULL)");
    std::string error;
    EXPECT_EQ(Run("CREATE UNIQUE INDEX ukb ON uk (b)", &error), SQL_ERROR);
    EXPECT_NE(error.find("23000"), std::string::npos) << error;
    MustRun("CREATE UNIQUE INDEX uka ON uk (a)");
    MustRun("CREATE UNIQUE INDEX ukab ON uk (a, b)");
    // NULLs never meet: neither in a key of one column nor in part of a longer one.
    MustRun("INSERT INTO uk VALUES (NULL, 'x'), (4, NULL)");
    const DmlRows before = Select("SELECT a, b FROM uk ORDER BY a, b");
    const char* const refused[] = {
        "INSERT INTO uk VALUES (2, 'z')",
        "INSERT INTO uk VALUES (5, 'z'), (6, 'z'), (5, 'w')",
        "INSERT INTO uk SELECT a + 1, b FROM uk WHERE a IS NOT NULL",
        "UPDATE uk SET a = 1 WHERE a = 3",
        "UPDATE uk SET a = 7",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(Run(sql, &error), SQL_ERROR);
        EXPECT_NE(error.find("23000"), std::string::npos) << error;
        EXPECT_EQ(Select("SELECT a, b FROM uk ORDER BY a, b"), before);
    }
    MustRun("INSERT INTO uk VALUES (5, 'z')");
    MustRun("UPDATE uk SET a = 6 WHERE a = 5");
    MustRun("DROP INDEX uka ON uk");
    MustRun("INSERT INTO uk VALUES (6, 'w')");
}

// Each failing statement is refused and leaves the table as it was: rows it appended go, rows it
// rewrote or deleted come back.
TEST_F(EngineStoreDml, AFailingStatementLeavesItsTableAsItWas) {
    MustRun("CREATE TABLE at (id INTEGER, s VARCHAR(3), n INTEGER)");
    MustRun("INSERT INTO at VALUES (1, 'a', 10), (2, 'b', 20), (3, 'c', 0)");
    const DmlRows before = {{"1", "a", "10"}, {"2", "b", "20"}, {"3", "c", "0"}};
    const struct {
        const char* sql;
        const char* state;
    } failing[] = {
        {"INSERT INTO at VALUES (4, 'd', 1), (5, 'eeee', 1)", "22001"},
        {"INSERT INTO at SELECT id + 10, s || 'xyz', n FROM at", "22001"},
        {"INSERT INTO at SELECT id + 10, s, 100 / n FROM at", "22012"},
        {"UPDATE at SET n = n + 1, s = s || 'xyz' WHERE id >= 2", "22001"},
        {"UPDATE at SET n = 100 / n", "22012"},
        {"DELETE FROM at WHERE 100 / n > 1", "22012"},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.sql);
        std::string error;
        EXPECT_EQ(Run(c.sql, &error), SQL_ERROR);
        EXPECT_NE(error.find(c.state), std::string::npos) << error;
        EXPECT_EQ(Select("SELECT id, s, n FROM at ORDER BY id"), before);
    }
}

// A prepared statement whose table was dropped, and made again under its name, refuses to run at
// SQLExecute and says why, in a record like every other (the driver's prefix, a native code); it never
// counts a row it did not write, nor reads the rows of the table that went. Prepared again, it works on
// the new table. A query reads its rows only as they are fetched, so it must look at execute: a single
// table, a join without keys, each under the settings that change how it reads.
TEST_F(EngineStoreDml, APreparedStatementWhoseTableWasDroppedSaysSo) {
    const char* const settings[] = {"", "CacheBaseTables=N;", "CacheBaseTables=Y;IndexSeeks=Y;",
                                    "CacheBaseTables=N;IndexSeeks=Y;", "IndexedJoins=Y;CacheBaseTables=N;"};
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        DriverManagerConnection connection(0, setting);
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        const auto run = [&connection](const std::string& sql) {
            DriverManagerStatement statement(connection);
            const SQLRETURN code = SQLExecDirect(statement.Handle(), DmlText(sql), SQL_NTS);
            ASSERT_TRUE(SQL_SUCCEEDED(code) || code == SQL_NO_DATA) << sql << ": " << statement.Error();
        };
        run("CREATE TABLE pt (id INTEGER)");
        run("CREATE TABLE pu (id INTEGER)");
        run("INSERT INTO pt VALUES (5)");
        run("INSERT INTO pu VALUES (6)");
        // Under IndexSeeks the last query reads the index alone.
        run("CREATE INDEX pti ON pt (id)");
        const char* const prepared[] = {"INSERT INTO pt VALUES (7)", "SELECT id FROM pt",
                                        "SELECT pt.id, pu.id FROM pu, pt",
                                        "SELECT pt.id FROM pt WHERE id = 5"};
        std::vector<std::unique_ptr<DriverManagerStatement>> statements;
        for (const char* sql : prepared) {
            statements.emplace_back(new DriverManagerStatement(connection));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(statements.back()->Handle(), DmlText(sql), SQL_NTS))) << sql;
        }
        run("DROP TABLE pt");
        run("CREATE TABLE pt (id INTEGER)");
        run("INSERT INTO pt VALUES (1)");

        for (size_t i = 0; i < statements.size(); ++i) {
            SCOPED_TRACE(prepared[i]);
            DriverManagerStatement& statement = *statements[i];
            EXPECT_EQ(SQLExecute(statement.Handle()), SQL_ERROR);
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR text[512] = {};
            SQLSMALLINT length = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement.Handle(), 1, state, &native,
                                                    text, sizeof(text), &length)));
            const std::string message(reinterpret_cast<const char*>(text));
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(state)), "42S02");
            EXPECT_NE(native, 0);
            EXPECT_EQ(message.rfind("[Orvex][", 0), 0u) << message;
            EXPECT_NE(message.find("prepare it again"), std::string::npos) << message;
        }
        DriverManagerStatement check(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(check.Handle(), DmlText("SELECT id FROM pt"), SQL_NTS)));
        EXPECT_EQ(check.Rows(), (DmlRows{{"1"}}));

        DriverManagerStatement& insert = *statements[0];
        ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(insert.Handle(), DmlText(prepared[0]), SQL_NTS)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(insert.Handle()))) << insert.Error();
        DriverManagerStatement after(connection);
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLExecDirect(after.Handle(), DmlText("SELECT id FROM pt ORDER BY id"), SQL_NTS)));
        EXPECT_EQ(after.Rows(), (DmlRows{{"1"}, {"7"}}));
        statements.clear();
        run("DROP TABLE pt");
        run("DROP TABLE pu");
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
