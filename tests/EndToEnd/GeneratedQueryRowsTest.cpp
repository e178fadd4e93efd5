// Statements the engine writes again as HiveQL, through the Driver Manager to the test server with the
// fallback to the application's own text switched off, against the rows SQLite gives for the statement
// as the application meant it (sent as written, or in SQLite's words where the dialects differ).
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

class GeneratedQueryRows : public StepSuite {
protected:
    static void SetUpTestSuite() {
        StepSuite::SetUpTestSuite();
        const std::pair<const char*, const char*> tables[] = {
            {"gq_a", "CREATE TABLE gq_a (k INT, a INT)"},
            {"gq_b", "CREATE TABLE gq_b (k INT, b INT, s STRING)"},
            {"gq_c", "CREATE TABLE gq_c (k INT, c INT)"},
            {"gq_d", "CREATE TABLE gq_d (k INT, d INT)"},
            {"gq_target", "CREATE TABLE gq_target (k INT)"},
            {"gq_text", "CREATE TABLE gq_text (id INT, t STRING)"},
        };
        for (const auto& [table, create] : tables) {
            MakeServerTable(table, create);
        }
        auto native = Connect("UseNativeQuery=1;");
        for (const char* insert :
             {"INSERT INTO gq_a VALUES (1, 10), (2, NULL), (3, 30), (NULL, 40)",
              "INSERT INTO gq_b VALUES (1, 100, 'x'), (2, 200, 'y'), (4, NULL, 'x'), "
              "(2, 210, 'z'), (3, 5, 'y')",
              "INSERT INTO gq_c VALUES (1, 1000), (NULL, 2000), (3, 3000)",
              "INSERT INTO gq_d VALUES (2, 7), (3, 8), (NULL, NULL), (5, 9)",
              "INSERT INTO gq_text VALUES (1, 'a\\\\b'), (2, '50%'), (3, '\\\\%x'), (4, 'a_b'), (5, "
              "'C:\\\\dir\\\\'), (6, 'x\\ny'), (7, '\\\\\\\\'), (8, '(a.b)\\\\+'), (9, "
              "'\\\\\\nz'), (10, NULL)"}) {
            DriverManagerStatement statement(*native);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, insert))) << statement.Error();
        }
    }

    static std::unique_ptr<DriverManagerConnection> ConnectWithoutFallback() {
        return Connect("DisableTranslatedToOriginalQueryFallback=1;");
    }

    // The rows, sorted, so that two results compare as multisets.
    static std::vector<StepRow> SortedRows(const DriverManagerConnection& connection,
                                           const std::string& sql) {
        DriverManagerStatement statement(connection);
        std::vector<StepRow> rows = QueryRowsStep(statement, sql);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

struct GeneratedCase {
    const char* sql;
    // SQLite's words for the statement; null when it runs the statement as written.
    const char* reference;
};

void ExpectSQLiteRows(const DriverManagerConnection& engine, const DriverManagerConnection& native,
                      const GeneratedCase& c,
                      std::vector<StepRow> (*rows)(const DriverManagerConnection&, const std::string&)) {
    SCOPED_TRACE(c.sql);
    ExpectEngineWrites(engine, c.sql);
    const std::vector<StepRow> expected = rows(native, c.reference != nullptr ? c.reference : c.sql);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(rows(engine, c.sql), expected) << NativeTextStep(engine, c.sql);
}

// A join in parentheses on the right of a product or of another join is one operand: written in a row,
// the server joins the join's left table to all that stands before it, or reads two ONs in a row.
TEST_F(GeneratedQueryRows, JoinOnTheRightKeepsItsParentheses) {
    const GeneratedCase cases[] = {
        {"SELECT COUNT(*) FROM gq_a CROSS JOIN (gq_b RIGHT OUTER JOIN gq_d ON gq_b.k = gq_d.k)", nullptr},
        {"SELECT COUNT(*) FROM gq_a CROSS JOIN (gq_b FULL OUTER JOIN gq_d ON gq_b.k = gq_d.k)", nullptr},
        {"SELECT gq_a.a, gq_b.b, gq_c.c, gq_d.d FROM gq_a JOIN (gq_b CROSS JOIN (gq_c LEFT OUTER JOIN gq_d "
         "ON "
         "gq_c.k = gq_d.k)) ON gq_a.k = gq_b.k",
         nullptr},
        {"SELECT gq_a.a, gq_c.c, gq_d.d FROM gq_a LEFT OUTER JOIN (gq_c JOIN gq_d ON gq_c.k = gq_d.k) ON "
         "gq_a.k "
         "= gq_c.k",
         nullptr},
    };
    auto engine = ConnectWithoutFallback();
    auto native = Connect("UseNativeQuery=1;");
    for (const GeneratedCase& c : cases) {
        ExpectSQLiteRows(*engine, *native, c, SortedRows);
    }
}

// A TOP subquery sorted by a key it does not select reads as the columns it selects: the reporting
// tools' top-N filter, a scalar subquery and an INSERT ... SELECT.
TEST_F(GeneratedQueryRows, TopSubquerySortedByAnotherKeyKeepsItsWidth) {
    const GeneratedCase cases[] = {
        {"SELECT k, a FROM gq_a WHERE k IN (SELECT TOP 2 k FROM gq_b GROUP BY k ORDER BY SUM(b) DESC)",
         "SELECT k, a FROM gq_a WHERE k IN (SELECT k FROM gq_b GROUP BY k ORDER BY SUM(b) DESC LIMIT 2)"},
        {"SELECT k, (SELECT TOP 1 s FROM gq_b ORDER BY b DESC) FROM gq_a",
         "SELECT k, (SELECT s FROM gq_b ORDER BY b DESC LIMIT 1) FROM gq_a"},
        {"SELECT k FROM gq_a WHERE a = (SELECT TOP 1 c / 100 FROM gq_c ORDER BY k DESC)",
         "SELECT k FROM gq_a WHERE a = (SELECT c / 100 FROM gq_c ORDER BY k DESC LIMIT 1)"},
    };
    auto engine = ConnectWithoutFallback();
    auto native = Connect("UseNativeQuery=1;");
    for (const GeneratedCase& c : cases) {
        ExpectSQLiteRows(*engine, *native, c, SortedRows);
    }
    DriverManagerStatement insert(*engine);
    const std::string sql = "INSERT INTO gq_target SELECT TOP 2 k FROM gq_b ORDER BY b DESC";
    ExpectEngineWrites(*engine, sql);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(insert, sql))) << insert.Error() << "\n"
                                                            << NativeTextStep(*engine, sql);
    EXPECT_EQ(SortedRows(*native, "SELECT k FROM gq_target"), (std::vector<StepRow>{{"2"}, {"2"}}));
}

// Without ESCAPE a backslash in a LIKE pattern is the character itself, as the application wrote it,
// while the servers read it as an escape. Patterns with and without one, with the regular expressions'
// own special characters, and values with a line end; SQLite gives the rows for the pattern with an
// ESCAPE character it does not hold. The text sent in native mode stays as written.
TEST_F(GeneratedQueryRows, LikeWithoutEscapeReadsABackslashAsItself) {
    const GeneratedCase cases[] = {
        {"t LIKE '%\\%%'", "t LIKE '%\\%%' ESCAPE '!'"},
        {"t LIKE '%\\'", "t LIKE '%\\' ESCAPE '!'"},
        {"t LIKE '\\%%'", "t LIKE '\\%%' ESCAPE '!'"},
        {"t LIKE 'a\\b'", "t LIKE 'a\\b' ESCAPE '!'"},
        {"t LIKE '%\\_%'", "t LIKE '%\\_%' ESCAPE '!'"},
        {"t NOT LIKE '%\\'", "t NOT LIKE '%\\' ESCAPE '!'"},
        {"NOT (t LIKE '%\\%')", "NOT (t LIKE '%\\%' ESCAPE '!')"},
        {"t LIKE '(a.b)\\+'", "t LIKE '(a.b)\\+' ESCAPE '!'"},
        {"t LIKE '\\_z'", "t LIKE '\\_z' ESCAPE '!'"},
        {"t LIKE 'x_y' OR t LIKE '5%'", "t LIKE 'x_y' ESCAPE '!' OR t LIKE '5%' ESCAPE '!'"},
    };
    auto engine = ConnectWithoutFallback();
    auto native = Connect("UseNativeQuery=1;");
    for (const GeneratedCase& c : cases) {
        const std::string sql = std::string("SELECT id FROM gq_text WHERE ") + c.sql;
        SCOPED_TRACE(sql);
        ExpectEngineWrites(*engine, sql);
        EXPECT_EQ(NativeTextStep(*native, sql), sql);
        // Native text is HiveQL, where a literal's backslash is written twice.
        std::string reference = std::string("SELECT id FROM gq_text WHERE ") + c.reference;
        for (size_t at = reference.find('\\'); at != std::string::npos; at = reference.find('\\', at + 2)) {
            reference.insert(at, 1, '\\');
        }
        const std::vector<StepRow> expected = SortedRows(*native, reference);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SortedRows(*engine, sql), expected) << NativeTextStep(*engine, sql);
    }
    // A parameter's value is the pattern too.
    DriverManagerStatement statement(*engine);
    ASSERT_EQ(PrepareStep(statement, "SELECT id FROM gq_text WHERE t LIKE ?"), SQL_SUCCESS)
        << statement.Error();
    char pattern[] = "%\\";
    SQLLEN length = SQL_NTS;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 20, 0, pattern, sizeof pattern, &length)))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    std::vector<StepRow> rows = FetchSteps(statement);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<StepRow>{{"5"}, {"7"}}));
}

// CHAR(code) is the character of that code point, as SQLite's char() gives it: a code above 127 is not
// one byte of the UTF-8 text the server sends.
TEST_F(GeneratedQueryRows, CharOfACodeIsThatCharacter) {
    auto engine = ConnectWithoutFallback();
    auto native = Connect("UseNativeQuery=1;");
    for (const char* code : {"65", "127", "128", "200", "233", "255", "k + 199"}) {
        SCOPED_TRACE(code);
        const std::string sql = std::string("SELECT {fn CHAR(") + code + ")} FROM gq_a WHERE k = 1";
        ExpectEngineWrites(*engine, sql);
        const std::vector<StepRow> expected =
            SortedRows(*native, std::string("SELECT char(") + code + ") FROM gq_a WHERE k = 1");
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(SortedRows(*engine, sql), expected) << NativeTextStep(*engine, sql);
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
