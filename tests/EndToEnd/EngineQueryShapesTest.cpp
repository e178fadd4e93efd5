// Query shapes the engine reads and writes again as HiveQL, through the Driver Manager to the test server
// with the fallback to the application's own text switched off: a statement the engine refuses or writes
// wrongly fails or returns other rows, instead of hiding behind the original text.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

class EngineQueryShapes : public StepSuite {
protected:
    static std::unique_ptr<DriverManagerConnection> ConnectWithoutFallback() {
        return Connect("DisableTranslatedToOriginalQueryFallback=1;");
    }
};

// The ids of all_types where the condition holds, in order. all_types has ids 1 to 5, row 4 all NULLs.
std::vector<StepRow> IdsWhere(const DriverManagerConnection& connection, const std::string& condition) {
    DriverManagerStatement statement(connection);
    const std::string sql = "SELECT id FROM all_types WHERE " + condition + " ORDER BY id";
    ExpectEngineWrites(connection, sql);
    EXPECT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << "\n" << statement.Error();
    return FetchSteps(statement);
}

// NOT over a predicate that carries its own negation, and NOT over NOT, with and without parentheses
// around the operand: each form returns the rows of the predicate it comes to. Row 4's NULLs make the
// third truth value take part.
TEST_F(EngineQueryShapes, NegationsOfNegationsReturnThePositiveRows) {
    struct NegationCase {
        const char* positive;
        const char* negative;
    };
    const NegationCase cases[] = {
        {"c_int IS NULL", "c_int IS NOT NULL"},
        {"NULL IS NULL", "NULL IS NOT NULL"},
        {"c_int IN (3, 0)", "c_int NOT IN (3, 0)"},
        {"id IN (SELECT id FROM small)", "id NOT IN (SELECT id FROM small)"},
        {"c_string LIKE 'h%'", "c_string NOT LIKE 'h%'"},
        {"c_string LIKE 'a!%%' ESCAPE '!'", "c_string NOT LIKE 'a!%%' ESCAPE '!'"},
        {"c_int BETWEEN -1 AND 5", "c_int NOT BETWEEN -1 AND 5"},
        {"EXISTS (SELECT * FROM small WHERE small.id = all_types.id)",
         "NOT EXISTS (SELECT * FROM small WHERE small.id = all_types.id)"},
        {"c_int = 3", "c_int <> 3"},
        {"c_int != 0", "c_int = 0"},
        {"28 > c_int", "28 <= c_int"},
        {"c_int < 0", "c_int >= 0"},
        {"(c_int = 3 OR c_int IS NULL)", "(c_int <> 3 AND c_int IS NOT NULL)"},
        {"(c_int >= 0 AND c_string LIKE '%e%')", "(c_int < 0 OR c_string NOT LIKE '%e%')"},
    };
    auto connection = ConnectWithoutFallback();
    for (const NegationCase& c : cases) {
        SCOPED_TRACE(c.positive);
        const std::string positive = c.positive;
        const std::string negative = c.negative;
        const std::vector<StepRow> positiveRows = IdsWhere(*connection, positive);
        const std::vector<StepRow> negativeRows = IdsWhere(*connection, negative);
        // Otherwise a lost NOT could not show.
        ASSERT_NE(positiveRows, negativeRows);
        struct Form {
            std::string condition;
            const std::vector<StepRow>& rows;
        };
        std::vector<Form> forms = {
            {"NOT " + positive, negativeRows},
            {"NOT (" + negative + ")", positiveRows},
            {"NOT (NOT " + positive + ")", positiveRows},
            {"NOT (NOT (" + positive + "))", positiveRows},
            {"NOT (NOT (" + negative + "))", negativeRows},
            {"NOT ((NOT (NOT (" + negative + "))))", positiveRows},
        };
        // NOT EXISTS is NOT over EXISTS: a second bare NOT before it does not parse.
        if (negative.compare(0, 4, "NOT ") != 0) {
            forms.push_back({"NOT " + negative, positiveRows});
            forms.push_back({"NOT (NOT " + negative + ")", negativeRows});
        }
        for (const Form& form : forms) {
            EXPECT_EQ(IdsWhere(*connection, form.condition), form.rows) << form.condition;
        }
    }
}

// Statements and the rows they return: each one would return other rows, or fail, if the engine read or
// wrote it wrongly.
struct ShapeCase {
    const char* sql;
    std::vector<StepRow> rows;
};

void ExpectRows(const DriverManagerConnection& connection, const ShapeCase& c) {
    SCOPED_TRACE(c.sql);
    ExpectEngineWrites(connection, c.sql);
    DriverManagerStatement statement(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) << statement.Error();
    EXPECT_EQ(FetchSteps(statement), c.rows);
}

// "--" starts a comment that runs to the end of the line; two minus signs apart still negate twice.
TEST_F(EngineQueryShapes, DoubleDashCommentsRunToTheEndOfTheLine) {
    const ShapeCase cases[] = {
        {"SELECT id --id\nFROM small ORDER BY id", {{"1"}, {"2"}, {"3"}}},
        {"SELECT id FROM small WHERE id > 1 --1\r\nORDER BY id", {{"2"}, {"3"}}},
        {"SELECT id - -id FROM small ORDER BY id", {{"2"}, {"4"}, {"6"}}},
        {"SELECT - -id, '--' FROM small WHERE id < 3 ORDER BY 1 -- no line end follows",
         {{"1", "--"}, {"2", "--"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const ShapeCase& c : cases) {
        ExpectRows(*connection, c);
    }
}

// "/* ... */" is a comment wherever white space may stand, over lines too; a hint ("/*+ ... */") is for the
// server, so text that holds one reaches it as written.
TEST_F(EngineQueryShapes, BlockCommentsAreWhiteSpace) {
    const ShapeCase cases[] = {
        {"/* report */ SELECT id FROM small WHERE id = 1", {{"1"}}},
        {"SELECT id /* the key,\n over lines */ FROM small WHERE id < 3 ORDER BY id", {{"1"}, {"2"}}},
        {"SELECT id/**/FROM small WHERE id = 4 /* *x* **/ / 2", {{"2"}}},
        {"SELECT '/* kept */' FROM small WHERE id = 1", {{"/* kept */"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const ShapeCase& c : cases) {
        ExpectRows(*connection, c);
    }
    const std::string hinted = "/*+ fault=error=42000 */ SELECT id FROM small";
    EXPECT_EQ(NativeTextStep(*connection, hinted), hinted);
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(ExecDirectStep(statement, hinted), SQL_ERROR);
    EXPECT_NE(statement.Error().find("Injected error"), std::string::npos) << statement.Error();
}

// Without FROM, aggregates and a filter make the one row of the empty block, which the HiveQL must not
// follow by an empty FROM.
TEST_F(EngineQueryShapes, SelectWithoutFromHoldsAggregates) {
    const ShapeCase cases[] = {
        {"SELECT 1 + 1", {{"2"}}},
        {"SELECT COUNT(*) + 54", {{"55"}}},
        {"SELECT (COUNT(1) + 54) AS c", {{"55"}}},
        {"SELECT - MAX(CAST(NULL AS INTEGER))", {{"<NULL>"}}},
        {"SELECT MIN(2), SUM(3), COUNT(*)", {{"2", "3", "1"}}},
        {"SELECT 5 WHERE 1 = 1", {{"5"}}},
        {"SELECT 5 WHERE 1 = 0", {}},
        {"SELECT COUNT(*) WHERE 1 = 0", {{"0"}}},
        {"SELECT 'x' AS a WHERE 2 > 1 AND 'b' LIKE 'b%'", {{"x"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const ShapeCase& c : cases) {
        ExpectRows(*connection, c);
    }
}

// The SQL type and column size of a result's first column.
std::pair<SQLSMALLINT, SQLULEN> FirstColumnType(const DriverManagerConnection& connection,
                                                const std::string& sql) {
    DriverManagerStatement statement(connection);
    EXPECT_EQ(PrepareStep(statement, sql), SQL_SUCCESS) << statement.Error();
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(SQL_SUCCEEDED(
        SQLDescribeCol(statement.Handle(), 1, nullptr, 0, nullptr, &type, &size, &digits, &nullable)))
        << statement.Error();
    return {type, size};
}

// A marker tested against a subquery's rows takes the type of the subquery's column, and the bound
// value is compared with those rows.
TEST_F(EngineQueryShapes, MarkerInSubqueryTakesTheSubqueryColumnsType) {
    struct MarkerCase {
        const char* sql;
        const char* subquery;
        std::string value;
        std::vector<StepRow> rows;
    };
    const MarkerCase cases[] = {
        {"SELECT name FROM small WHERE ? IN (SELECT id FROM small WHERE id > 1) ORDER BY id",
         "SELECT id FROM small WHERE id > 1",
         "2",
         {{"one"}, {"two"}, {"three"}}},
        {"SELECT name FROM small WHERE ? IN (SELECT id FROM small WHERE id > 1) ORDER BY id",
         "SELECT id FROM small WHERE id > 1",
         "1",
         {}},
        {"SELECT id FROM small WHERE ? NOT IN (SELECT name FROM small) ORDER BY id",
         "SELECT name FROM small",
         "two",
         {}},
        {"SELECT id FROM small WHERE ? NOT IN (SELECT name FROM small) AND id < 3 ORDER BY id",
         "SELECT name FROM small",
         "four",
         {{"1"}, {"2"}}},
        {"SELECT COUNT(*) FROM small s WHERE ? IN (SELECT c_double FROM all_types WHERE all_types.id = s.id)",
         "SELECT c_double FROM all_types",
         "2.25",
         {{"1"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " with " + c.value);
        ExpectEngineWrites(*connection, c.sql);
        DriverManagerStatement statement(*connection);
        ASSERT_EQ(PrepareStep(statement, c.sql), SQL_SUCCESS) << statement.Error();
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeParam(statement.Handle(), 1, &type, &size, &digits, &nullable)))
            << statement.Error();
        const auto expected = FirstColumnType(*connection, c.subquery);
        EXPECT_EQ(type, expected.first);
        std::string buffer = c.value;
        SQLLEN length = static_cast<SQLLEN>(buffer.size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, type,
                                                   size, digits, buffer.data(), length, &length)))
            << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), c.rows);
    }
}

// An aggregate without a column is a sort key like any other: it varies from group to group.
TEST_F(EngineQueryShapes, OrderByColumnFreeAggregate) {
    const ShapeCase cases[] = {
        {"SELECT MIN(id) FROM all_types GROUP BY c_boolean ORDER BY COUNT(*), MIN(id)",
         {{"4"}, {"1"}, {"2"}}},
        {"SELECT MIN(id), COUNT(1) FROM all_types GROUP BY c_boolean ORDER BY COUNT(1) DESC, 1",
         {{"1", "2"}, {"2", "2"}, {"4", "1"}}},
        {"SELECT MAX(id) FROM all_types GROUP BY c_boolean ORDER BY 10 - COUNT(*), 1", {{"3"}, {"5"}, {"4"}}},
        {"SELECT COUNT(*) FROM small ORDER BY COUNT(*)", {{"3"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const ShapeCase& c : cases) {
        ExpectRows(*connection, c);
    }
}

// What the prepared statement says of its first column, and the error its execution gives.
struct PreparedOutcome {
    std::pair<SQLSMALLINT, SQLULEN> column;
    std::string error;
};

PreparedOutcome PrepareAndRun(const DriverManagerConnection& connection, const std::string& sql) {
    ExpectEngineWrites(connection, sql);
    PreparedOutcome outcome;
    outcome.column = FirstColumnType(connection, sql);
    DriverManagerStatement statement(connection);
    if (!SQL_SUCCEEDED(ExecDirectStep(statement, sql))) {
        outcome.error = statement.Error();
    }
    return outcome;
}

// The keyword USER is the call of the USER function: described and written as {fn USER()} is. The server
// has no such function, so both fail there alike.
TEST_F(EngineQueryShapes, UserKeywordIsTheUserFunction) {
    auto connection = ConnectWithoutFallback();
    const PreparedOutcome call = PrepareAndRun(*connection, "SELECT {fn USER()} FROM small");
    const PreparedOutcome keyword = PrepareAndRun(*connection, "SELECT USER FROM small");
    EXPECT_EQ(keyword.column, call.column);
    EXPECT_EQ(keyword.column.first, SQL_WCHAR);
    EXPECT_NE(keyword.error.find("no such function: USER"), std::string::npos) << keyword.error;
}

// A marker that is a simple CASE's only kind of result has no type the CASE could take: the statement is
// refused for the marker. The escape clause beside it makes the server refuse the original text too, so
// the engine's reason is what the application reads.
TEST_F(EngineQueryShapes, SimpleCaseOfMarkersAloneIsRefusedForTheMarker) {
    auto connection = ConnectWithoutFallback();
    for (const char* sql : {"SELECT CASE id WHEN 1 THEN ? END, {fn UCASE(name)} FROM small",
                            "SELECT CASE id WHEN 1 THEN ? WHEN 2 THEN ? END, {fn UCASE(name)} FROM small"}) {
        SCOPED_TRACE(sql);
        DriverManagerStatement statement(*connection);
        char value[] = "x";
        SQLLEN length = 1;
        for (SQLUSMALLINT marker = 1; marker <= 2; ++marker) {
            SQLBindParameter(statement.Handle(), marker, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                             value, sizeof value, &length);
        }
        EXPECT_EQ(ExecDirectStep(statement, sql), SQL_ERROR);
        EXPECT_EQ(FirstState(statement), "42000") << statement.Error();
        EXPECT_NE(statement.Error().find("Dynamic parameters (?) are not allowed in CASE"), std::string::npos)
            << statement.Error();
    }
    // A result beside the marker types it.
    DriverManagerStatement statement(*connection);
    char value[] = "x";
    SQLLEN length = 1;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                               SQL_VARCHAR, 1, 0, value, sizeof value, &length)));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(
        statement, "SELECT CASE id WHEN 1 THEN ? ELSE {fn UCASE(name)} END FROM small ORDER BY id")))
        << statement.Error();
    EXPECT_EQ(FetchSteps(statement), (std::vector<StepRow>{{"x"}, {"TWO"}, {"THREE"}}));
}

// An inner join's condition that the HiveQL cannot keep in ON goes to a WHERE of the inner join's own,
// never above an outer join over it, where it would drop the outer join's NULL-extended rows: the rows
// are SQLite's for the statement as written.
TEST_F(EngineQueryShapes, InnerJoinConditionStaysBelowOuterJoins) {
    const std::pair<const char*, const char*> tables[] = {
        {"ta", "CREATE TABLE ta (k INT, a INT)"},
        {"tb", "CREATE TABLE tb (k INT, b INT)"},
        {"tc", "CREATE TABLE tc (k INT, c INT)"},
        {"td", "CREATE TABLE td (k INT, d INT)"},
    };
    for (const auto& [table, create] : tables) {
        MakeServerTable(table, create);
    }
    auto native = Connect("UseNativeQuery=1;");
    for (const char* insert : {"INSERT INTO ta VALUES (1, 10), (2, NULL), (3, 30), (NULL, 40)",
                               "INSERT INTO tb VALUES (1, 100), (2, 200), (4, NULL), (2, 210)",
                               "INSERT INTO tc VALUES (1, 1000), (NULL, 2000)",
                               "INSERT INTO td VALUES (2, 7), (3, 8), (NULL, NULL), (5, 9)"}) {
        DriverManagerStatement statement(*native);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, insert))) << statement.Error();
    }
    auto connection = ConnectWithoutFallback();
    for (const char* sql :
         {"SELECT ta.a, tb.b, td.d FROM ta JOIN tb ON ta.k = tb.k AND tb.b > 150 CROSS JOIN tc RIGHT JOIN td "
          "ON "
          "tb.k = td.k",
          "SELECT ta.a, tb.b, tc.c, td.d FROM ta JOIN tb ON ta.k < tb.k CROSS JOIN tc FULL OUTER JOIN td ON "
          "tc.k = td.k"}) {
        SCOPED_TRACE(sql);
        ExpectEngineWrites(*connection, sql);
        const std::vector<StepRow> expected = SortedRows(*native, sql);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(SortedRows(*connection, sql), expected);
    }
}

// LIKE takes its escape character also in the ODBC escape clause.
TEST_F(EngineQueryShapes, LikeEscapeClauseInBraces) {
    const ShapeCase cases[] = {
        {"SELECT id FROM small WHERE 'a_b' LIKE 'a\\_b' {escape '\\'} AND id = 1", {{"1"}}},
        {"SELECT id FROM small WHERE 'axb' LIKE 'a\\_b' {escape '\\'}", {}},
        {"SELECT id FROM small WHERE 'a%b' LIKE 'a!%_' { ESCAPE '!' } AND id < 3 ORDER BY id",
         {{"1"}, {"2"}}},
        {"SELECT name FROM small WHERE name NOT LIKE '%!%' {escape '!'} AND name LIKE 't%' ORDER BY id",
         {{"two"}, {"three"}}},
    };
    auto connection = ConnectWithoutFallback();
    for (const ShapeCase& c : cases) {
        ExpectRows(*connection, c);
    }
}

// A lone UTF-16 surrogate in the wide text is refused with the reason, on the engine's road and with the
// text sent as it stands alike; a whole pair reaches the server as its one character.
TEST_F(EngineQueryShapes, LoneSurrogateInWideTextIsRefused) {
    for (const char* extraKeys : {"DisableTranslatedToOriginalQueryFallback=1;", "UseNativeQuery=1;"}) {
        SCOPED_TRACE(extraKeys);
        auto connection = Connect(extraKeys);
        for (const std::u16string sql :
             {u"SELECT '\xD83D' FROM small", u"SELECT 1 FROM small WHERE name = 'x\xDE00'"}) {
            DriverManagerStatement statement(*connection);
            EXPECT_EQ(
                SQLExecDirectW(statement.Handle(),
                               reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(sql.c_str())), SQL_NTS),
                SQL_ERROR);
            EXPECT_NE(statement.Error().find("unpaired UTF-16 surrogate"), std::string::npos)
                << statement.Error();
        }
        DriverManagerStatement statement(*connection);
        const std::u16string pair = u"SELECT 'a\xD83D\xDE00' FROM small WHERE id = 1";
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirectW(
            statement.Handle(), reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(pair.c_str())), SQL_NTS)))
            << statement.Error();
        EXPECT_EQ(FetchSteps(statement), std::vector<StepRow>{{"a\xF0\x9F\x98\x80"}});
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
