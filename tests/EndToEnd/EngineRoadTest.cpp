// Application SQL on the default road, through the Driver Manager: the SQL engine reads it, the server
// runs the HiveQL written for it, and the application sees its own columns, parameters and rows.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

using EngineRoad = StepSuite;

std::string EngineRoadColumnName(DriverManagerStatement& statement, SQLUSMALLINT column) {
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    EXPECT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(statement.Handle(), column, name, sizeof name, &length, &type,
                                             &size, &digits, &nullable)))
        << statement.Error();
    return reinterpret_cast<const char*>(name);
}

std::vector<std::string> EngineRoadColumnNames(DriverManagerStatement& statement) {
    std::vector<std::string> names;
    const SQLSMALLINT count = ColumnCountStep(statement);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        names.push_back(EngineRoadColumnName(statement, static_cast<SQLUSMALLINT>(c)));
    }
    return names;
}

// Each of these is text the server could not run as written (ODBC escapes, TOP, a join in braces): rows
// coming back show that the engine wrote it for the server. The names are the application's, never the
// generated aliases, and a sort key that is not selected is not a column.
TEST_F(EngineRoad, QueriesWithOdbcEscapesReturnTheApplicationsColumns) {
    struct EngineRoadCase {
        const char* name;
        const char* sql;
        std::vector<std::string> columns;
        std::vector<StepRow> rows;
    };
    const EngineRoadCase cases[] = {
        {"ScalarFunction",
         "SELECT id, {fn LEFT(name, 2)} AS head FROM small WHERE id < 3 ORDER BY id",
         {"id", "head"},
         {{"1", "on"}, {"2", "tw"}}},
        {"ConcatAndLength",
         "SELECT {fn CONCAT(name, '!')} AS said, {fn LENGTH(name)} AS letters FROM small WHERE id = 3",
         {"said", "letters"},
         {{"three!", "5"}}},
        {"DateAndTimestampLiterals",
         "SELECT id FROM all_types WHERE c_date = {d '2024-02-29'} OR c_timestamp < {ts '0002-01-01 "
         "00:00:00'} "
         "ORDER BY id",
         {"id"},
         {{"1"}, {"2"}}},
        {"OuterJoinEscape",
         "SELECT a.name, b.id AS other FROM {oj small a LEFT OUTER JOIN small b ON a.id = b.id + 1} ORDER BY "
         "a.id",
         {"name", "other"},
         {{"one", "<NULL>"}, {"two", "1"}, {"three", "2"}}},
        {"JoinOrderedByAColumnNotSelected",
         "SELECT a.name FROM small a INNER JOIN small b ON a.id = b.id ORDER BY b.id DESC",
         {"name"},
         {{"three"}, {"two"}, {"one"}}},
        {"TopBecomesLimit", "SELECT TOP 2 name FROM small ORDER BY id DESC", {"name"}, {{"three"}, {"two"}}},
        {"CountStar", "SELECT COUNT(*) AS n FROM small WHERE name LIKE 't%'", {"n"}, {{"2"}}},
    };
    auto connection = Connect();
    for (const EngineRoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        ASSERT_EQ(PrepareStep(statement, c.sql), SQL_SUCCESS) << statement.Error();
        // Described before it runs, and again after: the same columns.
        EXPECT_EQ(EngineRoadColumnNames(statement), c.columns);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(EngineRoadColumnNames(statement), c.columns);
        EXPECT_EQ(FetchSteps(statement), c.rows);
    }
}

// Query shapes the server takes only as the generator rewrites them: a derived table over a set
// operation keeps its alias beside a joined table, a sort directly over a set operation sorts its
// result, and a limited branch of a set operation is limited alone. Each holds an ODBC escape or TOP,
// so that the text could not run on the server as written should the engine refuse it.
TEST_F(EngineRoad, SetOperationShapesReturnTheirRows) {
    struct EngineRoadShape {
        const char* name;
        const char* sql;
        std::vector<StepRow> rows;
    };
    const EngineRoadShape cases[] = {
        {"DerivedUnionJoined",
         "SELECT t.id, {fn UCASE(s.name)} AS n FROM (SELECT id FROM small UNION ALL SELECT id FROM small) t "
         "JOIN small s ON t.id = s.id WHERE t.id > 1 ORDER BY t.id",
         {{"2", "TWO"}, {"2", "TWO"}, {"3", "THREE"}, {"3", "THREE"}}},
        {"DerivedUnionDistinctJoined",
         "SELECT {fn UCASE(s.name)} AS n FROM (SELECT id FROM small UNION SELECT id FROM small) t "
         "JOIN small s ON t.id = s.id ORDER BY s.id",
         {{"ONE"}, {"TWO"}, {"THREE"}}},
        {"OrderByOverUnion",
         "SELECT {fn UCASE(name)} AS n FROM small WHERE id < 3 UNION ALL SELECT name FROM small ORDER BY n "
         "DESC",
         {{"two"}, {"three"}, {"one"}, {"TWO"}, {"ONE"}}},
        {"OrderByOverExcept",
         "SELECT {fn LCASE(name)} AS n FROM small EXCEPT SELECT name FROM small WHERE id = 2 ORDER BY n",
         {{"one"}, {"three"}}},
        {"TopInUnionBranch",
         "SELECT TOP 1 id FROM small WHERE id > 2 UNION ALL SELECT id FROM small WHERE id = 1",
         {{"3"}, {"1"}}},
    };
    auto connection = Connect();
    for (const EngineRoadShape& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        if (!SQL_SUCCEEDED(ExecDirectStep(statement, c.sql))) {
            ADD_FAILURE() << statement.Error();
            continue;
        }
        EXPECT_EQ(FetchSteps(statement), c.rows);
    }
}

// HiveQL the engine cannot read still reaches the server, which runs it.
TEST_F(EngineRoad, TextTheEngineRefusesStillRunsOnTheServer) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "show tables"))) << statement.Error();
    const std::vector<StepRow> tables = FetchSteps(statement);
    EXPECT_NE(std::find(tables.begin(), tables.end(), StepRow{"small"}), tables.end());
}

// One bound parameter of each C type, converted to its SQL type and written into the HiveQL as a
// literal of that type.
TEST_F(EngineRoad, ParametersOfSeveralCTypes) {
    struct EngineRoadParameter {
        const char* name;
        const char* sql;
        SQLSMALLINT cType;
        SQLSMALLINT sqlType;
        std::vector<unsigned char> value;
        SQLLEN length;
        std::vector<StepRow> rows;
    };
    auto bytesOf = [](const auto& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        return std::vector<unsigned char>(p, p + sizeof v);
    };
    auto text = [](const char* t) { return std::vector<unsigned char>(t, t + std::strlen(t)); };
    const std::u16string wide = u"thr\u00e9e";  // no such name: the value arrives decoded, not as bytes
    const EngineRoadParameter cases[] = {
        {"SignedLong",
         "SELECT name FROM small WHERE id = ?",
         SQL_C_SLONG,
         SQL_INTEGER,
         bytesOf(int32_t{2}),
         4,
         {{"two"}}},
        {"BigInt",
         "SELECT name FROM small WHERE id > ? ORDER BY id",
         SQL_C_SBIGINT,
         SQL_BIGINT,
         bytesOf(int64_t{1}),
         8,
         {{"two"}, {"three"}}},
        {"Double",
         "SELECT name FROM small WHERE id < ? ORDER BY id",
         SQL_C_DOUBLE,
         SQL_DOUBLE,
         bytesOf(1.5),
         8,
         {{"one"}}},
        // The value the server reads is the one bound, to its last bit.
        {"DoubleToItsLastBit",
         "SELECT name FROM small WHERE id = 1 AND ? > 1",
         SQL_C_DOUBLE,
         SQL_DOUBLE,
         bytesOf(1.0000000000000002),
         8,
         {{"one"}}},
        {"RealToItsLastBit",
         "SELECT name FROM small WHERE id = 1 AND ? > 1",
         SQL_C_FLOAT,
         SQL_REAL,
         bytesOf(1.0000001f),
         4,
         {{"one"}}},
        {"NarrowText",
         "SELECT id FROM small WHERE name = ?",
         SQL_C_CHAR,
         SQL_VARCHAR,
         text("three"),
         5,
         {{"3"}}},
        {"TextWithAQuote",
         "SELECT id FROM small WHERE name = ?",
         SQL_C_CHAR,
         SQL_VARCHAR,
         text("th'ree"),
         6,
         {}},
        {"WideText",
         "SELECT id FROM small WHERE name = ?",
         SQL_C_WCHAR,
         SQL_WVARCHAR,
         std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(wide.data()),
                                    reinterpret_cast<const unsigned char*>(wide.data() + wide.size())),
         static_cast<SQLLEN>(wide.size() * 2),
         {}},
        {"TextToANumber",
         "SELECT name FROM small WHERE id = ?",
         SQL_C_CHAR,
         SQL_INTEGER,
         text("3"),
         1,
         {{"three"}}},
        {"Null",
         "SELECT COUNT(*) FROM small WHERE name = ?",
         SQL_C_CHAR,
         SQL_VARCHAR,
         text(""),
         SQL_NULL_DATA,
         {{"0"}}},
    };
    auto connection = Connect();
    for (const EngineRoadParameter& c : cases) {
        SCOPED_TRACE(c.name);
        DriverManagerStatement statement(*connection);
        ASSERT_EQ(PrepareStep(statement, c.sql), SQL_SUCCESS) << statement.Error();
        SQLSMALLINT count = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLNumParams(statement.Handle(), &count)));
        EXPECT_EQ(count, 1);
        std::vector<unsigned char> buffer = c.value;
        buffer.resize(buffer.size() + 2);
        SQLLEN length = c.length;
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, c.cType, c.sqlType, 20, 0,
                                           buffer.data(), static_cast<SQLLEN>(buffer.size()), &length)))
            << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
        EXPECT_EQ(FetchSteps(statement), c.rows);
    }
}

// A text value reaches the server byte for byte, whatever escapes it needs in HiveQL: a NUL stays one
// character even where digits follow it.
TEST_F(EngineRoad, TextParametersArriveByteForByte) {
    const std::string values[] = {
        {'a', '\0', '1', '2'},
        {'\0', '7', '8'},
        "\\012",
        "'\"\b\n\r\t\\ \\0",
    };
    auto connection = Connect();
    for (const std::string& value : values) {
        SCOPED_TRACE(::testing::PrintToString(value));
        DriverManagerStatement statement(*connection);
        std::string buffer = value;
        SQLLEN length = static_cast<SQLLEN>(buffer.size());
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), 1, SQL_PARAM_INPUT, SQL_C_CHAR,
                                                   SQL_VARCHAR, 20, 0, buffer.data(), length, &length)));
        ASSERT_TRUE(
            SQL_SUCCEEDED(ExecDirectStep(statement, "SELECT {fn CONCAT(?, '!')} FROM small WHERE id = 1")))
            << statement.Error();
        ASSERT_EQ(SQLFetch(statement.Handle()), SQL_SUCCESS) << statement.Error();
        char cell[64] = {};
        SQLLEN indicator = 0;
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLGetData(statement.Handle(), 1, SQL_C_CHAR, cell, sizeof cell, &indicator)));
        ASSERT_GE(indicator, 0);
        EXPECT_EQ(std::string(cell, static_cast<size_t>(indicator)), value + "!");
    }
}

// A multi-row INSERT with an array of parameter sets is one server statement; a set whose value the
// driver cannot take (too long for its column) fails alone, and the sets after it are still inserted.
TEST_F(EngineRoad, ParameterArrayOnInsertWithOneFailingSet) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE IF EXISTS engine_array")));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE engine_array (id INT, tag STRING)")))
        << statement.Error();
    constexpr SQLULEN kSets = 4;
    SQLINTEGER ids[kSets] = {1, 2, 3, 4};
    char tags[kSets][16] = {"a", "b'c", "much too long", "d"};
    SQLLEN idLengths[kSets] = {0, 0, 0, 0};
    SQLLEN tagLengths[kSets] = {SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS};
    SQLUSMALLINT statuses[kSets] = {};
    SQLULEN processed = 0;
    SQLHSTMT h = statement.Handle();
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO engine_array VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, idLengths)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 5, 0, tags,
                                               sizeof tags[0], tagLengths)));
    EXPECT_EQ(SQLExecute(h), SQL_SUCCESS_WITH_INFO) << statement.Error();
    EXPECT_EQ(processed, kSets);
    EXPECT_EQ(std::vector<SQLUSMALLINT>(statuses, statuses + kSets),
              (std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_SUCCESS, SQL_PARAM_ERROR,
                                         SQL_PARAM_SUCCESS}));
    EXPECT_EQ(FirstState(statement), "22001");
    SQLLEN failedSet = 0;
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLGetDiagField(SQL_HANDLE_STMT, h, 1, SQL_DIAG_ROW_NUMBER, &failedSet, 0, nullptr)));
    EXPECT_EQ(failedSet, 3);

    DriverManagerStatement check(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, "SELECT id, tag FROM engine_array ORDER BY id")));
    EXPECT_EQ(FetchSteps(check), (std::vector<StepRow>{{"1", "a"}, {"2", "b'c"}, {"4", "d"}}));
}

// An array on a query gives one result per set, each read with SQLMoreResults; a set whose value is no
// number gives none and is marked, and the sets after it still run.
TEST_F(EngineRoad, ParameterArrayOnAQueryGivesAResultPerSet) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    constexpr SQLULEN kSets = 4;
    char ids[kSets][4] = {"3", "x", "1", "2"};
    SQLLEN lengths[kSets] = {SQL_NTS, SQL_NTS, SQL_NTS, SQL_NTS};
    SQLUSMALLINT statuses[kSets] = {};
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(kSets), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, ids, sizeof ids[0], lengths)));
    ASSERT_EQ(ExecDirectStep(statement, "SELECT name AS n FROM small WHERE id = ?"), SQL_SUCCESS_WITH_INFO)
        << statement.Error();
    EXPECT_EQ(std::vector<SQLUSMALLINT>(statuses, statuses + kSets),
              (std::vector<SQLUSMALLINT>{SQL_PARAM_SUCCESS, SQL_PARAM_ERROR, SQL_PARAM_SUCCESS,
                                         SQL_PARAM_SUCCESS}));
    EXPECT_EQ(FirstState(statement), "22018");
    std::vector<StepRow> rows;
    do {
        EXPECT_EQ(EngineRoadColumnName(statement, 1), "n");
        for (const StepRow& row : FetchSteps(statement)) {
            rows.push_back(row);
        }
    } while (SQL_SUCCEEDED(SQLMoreResults(h)));
    EXPECT_EQ(rows, (std::vector<StepRow>{{"three"}, {"one"}, {"two"}}));
}

// The generator's refusal is no error of the statement: the text goes to the server as written, and the
// application meets the server's answer.
TEST_F(EngineRoad, StatementTheGeneratorRefusesGoesToTheServer) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    EXPECT_EQ(ExecDirectStep(statement, "SELECT TOP 50 PERCENT id FROM small"), SQL_ERROR);
    EXPECT_NE(statement.Error().find("The server rejected the statement"), std::string::npos)
        << statement.Error();
}

// Data at execution: a value sent in pieces with SQLPutData is joined and written into the HiveQL once; an
// empty piece is an empty value and a NULL piece is NULL, each on its own execution of one statement.
TEST_F(EngineRoad, DataAtExecutionJoinsThePieces) {
    struct EngineRoadPieces {
        SQLINTEGER id;
        std::vector<const char*> pieces;  // null: a NULL piece
    };
    const EngineRoadPieces executions[] = {
        {9, {"first piece, ", "it's the second"}},
        {10, {""}},
        {11, {nullptr}},
    };
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    SQLHSTMT h = statement.Handle();
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "DROP TABLE IF EXISTS engine_pieces")));
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, "CREATE TABLE engine_pieces (id INT, tag STRING)")))
        << statement.Error();
    ASSERT_EQ(PrepareStep(statement, "INSERT INTO engine_pieces (tag, id) VALUES (?, ?)"), SQL_SUCCESS)
        << statement.Error();
    SQLLEN atExecution = SQL_LEN_DATA_AT_EXEC(0);
    SQLINTEGER id = 0;
    SQLLEN idLength = 0;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 100, 0,
                                               reinterpret_cast<SQLPOINTER>(1), 0, &atExecution)));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLBindParameter(h, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, &idLength)));
    for (const EngineRoadPieces& execution : executions) {
        SCOPED_TRACE(execution.id);
        id = execution.id;
        ASSERT_EQ(SQLExecute(h), SQL_NEED_DATA) << statement.Error();
        SQLPOINTER token = nullptr;
        ASSERT_EQ(SQLParamData(h, &token), SQL_NEED_DATA);
        EXPECT_EQ(token, reinterpret_cast<SQLPOINTER>(1));
        for (const char* piece : execution.pieces) {
            ASSERT_TRUE(
                SQL_SUCCEEDED(SQLPutData(h, const_cast<char*>(piece), piece ? SQL_NTS : SQL_NULL_DATA)))
                << statement.Error();
        }
        ASSERT_TRUE(SQL_SUCCEEDED(SQLParamData(h, &token))) << statement.Error();
    }

    DriverManagerStatement check(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(check, "SELECT id, tag FROM engine_pieces ORDER BY id")));
    EXPECT_EQ(FetchSteps(check),
              (std::vector<StepRow>{{"9", "first piece, it's the second"}, {"10", ""}, {"11", "<NULL>"}}));
}

}  // namespace
}  // namespace Orvex::EndToEnd
