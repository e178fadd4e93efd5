// A prepared statement executed again and again on one statement handle while the server types its
// result otherwise each time: a parameter bound as an integer, a double, decimal text or text, in a
// seeded random order, or a table made again with a column of another type. Every execution is
// described, and its values read, exactly as a fresh statement that runs the same text with the same
// value once: on the road the engine writes and the one sent as written, over HiveServer2 and
// HiveServer1, with the server's own typing and with Spark's typing of literals.
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

constexpr uint32_t kSeed = 20261230;

// A value as an application binds it: the C type and SQL type it names, and the bytes.
struct Binding {
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    std::vector<unsigned char> bytes;
    SQLLEN length = 0;
    std::string shown;  // for the failure's trace
};

template <class T>
Binding Fixed(SQLSMALLINT cType, SQLSMALLINT sqlType, T value, std::string shown) {
    Binding binding;
    binding.cType = cType;
    binding.sqlType = sqlType;
    binding.bytes.resize(sizeof value);
    std::memcpy(binding.bytes.data(), &value, sizeof value);
    binding.length = sizeof value;
    binding.shown = std::move(shown);
    return binding;
}

Binding Text(const std::string& text, bool wide, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits) {
    Binding binding;
    binding.cType = wide ? SQL_C_WCHAR : SQL_C_CHAR;
    binding.sqlType = sqlType;
    binding.columnSize = size;
    binding.digits = digits;
    if (wide) {
        std::vector<SQLWCHAR> units(text.begin(), text.end());
        units.push_back(0);
        binding.bytes.assign(reinterpret_cast<unsigned char*>(units.data()),
                             reinterpret_cast<unsigned char*>(units.data() + units.size()));
        binding.length = static_cast<SQLLEN>(text.size() * sizeof(SQLWCHAR));
    } else {
        binding.bytes.assign(text.begin(), text.end());
        binding.bytes.push_back(0);
        binding.length = static_cast<SQLLEN>(text.size());
    }
    binding.shown = std::string(wide ? "wide text '" : "text '") + text + "'";
    return binding;
}

// Decimal text of up to whole digits before the point and up to places after it, either sign: the
// precision and scale a literal gets vary with it.
std::string RandomDecimal(std::mt19937& random, int whole, int places) {
    std::string text;
    for (int i = static_cast<int>(random() % static_cast<uint32_t>(whole + 1)); i > 0; --i) {
        text += static_cast<char>('0' + random() % 10);
    }
    text = text.empty() ? "0" : text;
    const int fraction = static_cast<int>(random() % static_cast<uint32_t>(places + 1));
    if (fraction > 0) {
        text += '.';
        for (int i = 0; i < fraction; ++i) {
            text += static_cast<char>('0' + random() % 10);
        }
    }
    return (random() & 1) != 0 ? "-" + text : text;
}

// The four kinds of value an application's loop binds one after another: an integer, a double,
// decimal text (bound to the DOUBLE the driver describes the marker as, as clients that bind the
// description do) and text.
Binding RandomValue(std::mt19937& random) {
    switch (random() % 4) {
    case 0: {
        const int64_t whole = (random() % 5 == 0) ? 9876543210LL : static_cast<int64_t>(random() % 200) - 100;
        return Fixed(SQL_C_SBIGINT, SQL_BIGINT, whole, std::to_string(whole));
    }
    case 1: {
        const double value = static_cast<double>(static_cast<int>(random() % 4000) - 2000) / 8.0;
        return Fixed(SQL_C_DOUBLE, SQL_DOUBLE, value, std::to_string(value));
    }
    case 2:
        return Text(RandomDecimal(random, 4, 4), false, SQL_DOUBLE, 15, 0);
    default:
        return Text(RandomDecimal(random, 4, 4), true, SQL_WVARCHAR, 40, 0);
    }
}

// What one execution gives an application: its description and its values as text, or its failure.
struct Outcome {
    std::string failure;  // the first SQLSTATE of a failed step
    std::vector<std::string> columns;
    std::vector<SQLLEN> precisions;
    std::vector<StepRow> rows;
};

// A column's description in one text, for the comparison and the failure's message.
std::string Described(const DescribedColumnStep& column) {
    return column.name + " type " + std::to_string(column.type) + "(" + std::to_string(column.size) + "," +
           std::to_string(column.digits) + ") nullable " + std::to_string(column.nullable);
}

std::string Show(const Outcome& outcome) {
    if (!outcome.failure.empty()) {
        return "failed " + outcome.failure;
    }
    std::string text;
    for (const std::string& column : outcome.columns) {
        text += column + "; ";
    }
    for (const StepRow& row : outcome.rows) {
        text += "|";
        for (const std::string& cell : row) {
            text += " " + cell;
        }
    }
    return text;
}

// The executed statement's description, and then its values, each as text with the state of any
// warning its read gave: the server may send more digits than it describes, which the read cuts and
// says so, but never as a general warning. The cursor stays open, on the next result if any.
void ReadResult(DriverManagerStatement& statement, Outcome& outcome) {
    SQLHSTMT h = statement.Handle();
    const SQLSMALLINT count = ColumnCountStep(statement);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        outcome.columns.push_back(Described(DescribeColumnStep(statement, static_cast<SQLUSMALLINT>(c))));
        // SQLColAttribute answers from the same description.
        SQLLEN precision = -1;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLColAttribute(h, static_cast<SQLUSMALLINT>(c), SQL_DESC_PRECISION,
                                                  nullptr, 0, nullptr, &precision)));
        outcome.precisions.push_back(precision);
    }
    SQLRETURN rc;
    while (SQL_SUCCEEDED(rc = SQLFetch(h))) {
        StepRow& row = outcome.rows.emplace_back();
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            char text[256];
            SQLLEN indicator = 0;
            const SQLRETURN got =
                SQLGetData(h, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, text, sizeof text, &indicator);
            std::string cell = !SQL_SUCCEEDED(got)          ? "<failed " + FirstState(statement) + ">"
                               : indicator == SQL_NULL_DATA ? "<NULL>"
                                                            : text;
            if (got == SQL_SUCCESS_WITH_INFO) {
                EXPECT_NE(FirstState(statement), "01000") << statement.Error();
                cell += " <" + FirstState(statement) + ">";
            }
            row.push_back(std::move(cell));
        }
    }
    if (rc != SQL_NO_DATA) {
        outcome.failure = "fetch " + FirstState(statement);
    }
}

// Executes the prepared statement with the value bound and reads what it gives.
Outcome Execute(DriverManagerStatement& statement, Binding* value) {
    SQLHSTMT h = statement.Handle();
    Outcome outcome;
    if (value != nullptr &&
        !SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, value->cType, value->sqlType,
                                        value->columnSize, value->digits, value->bytes.data(),
                                        static_cast<SQLLEN>(value->bytes.size()), &value->length))) {
        outcome.failure = "bind " + FirstState(statement);
        return outcome;
    }
    if (!SQL_SUCCEEDED(SQLExecute(h))) {
        outcome.failure = FirstState(statement) + " " + statement.Error();
        return outcome;
    }
    ReadResult(statement, outcome);
    SQLCloseCursor(h);
    return outcome;
}

// The re-executed statement gives what a fresh statement gives for the same text and value.
void ExpectAsFresh(const DriverManagerConnection& connection, const std::string& sql, const Outcome& again,
                   Binding* value) {
    DriverManagerStatement fresh(connection);
    ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(fresh, sql))) << fresh.Error();
    const Outcome expected = Execute(fresh, value);
    EXPECT_EQ(again.failure, expected.failure) << Show(again) << "\nfresh: " << Show(expected);
    EXPECT_EQ(again.columns, expected.columns) << Show(again) << "\nfresh: " << Show(expected);
    EXPECT_EQ(again.precisions, expected.precisions);
    EXPECT_EQ(again.rows, expected.rows) << Show(again) << "\nfresh: " << Show(expected);
}

// The servers, by their typing of literals, and the protocols a connection takes to each.
const char* const kLiteralTypes[] = {"hive", "spark"};
constexpr bool kProtocols[] = {false, true};  // HiveServer1 when true

std::string Where(const char* mode, bool hs1, const std::string& sql) {
    return std::string(mode) + (hs1 ? " HiveServer1 " : " HiveServer2 ") + sql;
}

void RunAll(DriverManagerConnection& connection, const std::vector<std::string>& statements) {
    for (const std::string& sql : statements) {
        DriverManagerStatement statement(connection);
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, sql))) << sql << ": " << statement.Error();
    }
}

// Statements the engine writes, each reading one marker whose value types the result.
const char* const kParameterStatements[] = {
    "SELECT ? * i FROM rt ORDER BY id",
    "SELECT ? FROM rt WHERE id = 1",
    "SELECT COALESCE(?, i) FROM rt ORDER BY id",
    "SELECT a.i * ? FROM rt a JOIN rt b ON a.id = b.id ORDER BY a.id",
    "SELECT id, d + ? FROM rt ORDER BY id",
};

constexpr int kParameterRuns = 12;

TEST(PreparedRetypedResult, EachValueIsDescribedAndReadAsAFreshStatementGivesIt) {
    std::mt19937 random(kSeed);
    for (const char* mode : kLiteralTypes) {
        TestServerProcess server({"--literal-types", mode});
        {
            DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
            RunAll(setup,
                   {"CREATE TABLE rt (id INT, i INT, d DECIMAL(10,2))",
                    "INSERT INTO rt VALUES (1, 3, 10.50), (2, 4, -2.25), (3, NULL, NULL), (4, 7, 0.01)"});
        }
        for (const bool hs1 : kProtocols) {
            DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                               hs1 ? "SparkServerType=1;" : "");
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            for (const char* sql : kParameterStatements) {
                ExpectEngineWrites(connection, sql);
                DriverManagerStatement statement(connection);
                ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
                for (int run = 0; run < kParameterRuns; ++run) {
                    Binding value = RandomValue(random);
                    SCOPED_TRACE(Where(mode, hs1, sql) + " run " + std::to_string(run) + " with " +
                                 value.shown);
                    const Outcome again = Execute(statement, &value);
                    EXPECT_EQ(again.failure, "");
                    ExpectAsFresh(connection, sql, again, &value);
                }
            }
        }
    }
}

// Where every set of a parameter array has a result of its own, each is described by its own value,
// also while the results of the sets before it are still held (HiveServer2 runs every set at once) or
// when a set runs only as the application reaches it (HiveServer1).
TEST(PreparedRetypedResult, EachResultOfAnArrayIsDescribedByItsOwnSet) {
    const char* const sql = "SELECT ? * i FROM rt ORDER BY id";
    const std::vector<std::string> values = {"2", "1.5", "-12.345", "0.001", "7"};
    TestServerProcess server({"--literal-types", "spark"});
    {
        DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
        RunAll(setup,
               {"CREATE TABLE rt (id INT, i INT)", "INSERT INTO rt VALUES (1, 3), (2, -4), (3, NULL)"});
    }
    for (const bool hs1 : kProtocols) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                           hs1 ? "SparkServerType=1;" : "");
        ASSERT_TRUE(connection.Connected()) << connection.Error();
        DriverManagerStatement statement(connection);
        SQLHSTMT h = statement.Handle();
        constexpr SQLLEN kWidth = 16;
        std::vector<char> cells(values.size() * kWidth, 0);
        std::vector<SQLLEN> lengths(values.size(), SQL_NTS);
        for (size_t i = 0; i < values.size(); ++i) {
            std::memcpy(&cells[i * kWidth], values[i].c_str(), values[i].size());
        }
        ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(values.size()), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DOUBLE, 15, 0,
                                                   cells.data(), kWidth, lengths.data())));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(h))) << statement.Error();
        // Read every result first, then compare: a fresh statement on the side would be no test of
        // the results held together.
        std::vector<Outcome> results;
        for (size_t set = 0; set < values.size(); ++set) {
            if (set > 0) {
                ASSERT_EQ(SQLMoreResults(h), SQL_SUCCESS) << set << ": " << statement.Error();
            }
            ReadResult(statement, results.emplace_back());
        }
        EXPECT_EQ(SQLMoreResults(h), SQL_NO_DATA);
        SQLFreeStmt(h, SQL_CLOSE);
        for (size_t set = 0; set < values.size(); ++set) {
            SCOPED_TRACE("set " + std::to_string(set + 1) + " with " + values[set]);
            DriverManagerStatement fresh(connection);
            ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(fresh, sql))) << fresh.Error();
            Binding value = Text(values[set], false, SQL_DOUBLE, 15, 0);
            Outcome expected = Execute(fresh, &value);
            ASSERT_EQ(expected.failure, "");
            EXPECT_EQ(results[set].failure, "");
            EXPECT_EQ(results[set].columns, expected.columns);
            EXPECT_EQ(results[set].precisions, expected.precisions);
            EXPECT_EQ(results[set].rows, expected.rows);
        }
    }
}

// The row descriptor of a statement whose next execution fails still shows what it showed: here the
// first result of an array, whose set's operation the new execution ended before it failed.
TEST(PreparedRetypedResult, AFailedExecutionLeavesTheDescriptionShownBeforeIt) {
    const char* const sql = "SELECT ? * i FROM rt ORDER BY id";
    TestServerProcess server({"--literal-types", "spark"});
    DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
    for (const bool hs1 : kProtocols) {
        SCOPED_TRACE(hs1 ? "HiveServer1" : "HiveServer2");
        RunAll(setup, {"DROP TABLE IF EXISTS rt", "CREATE TABLE rt (id INT, i INT)",
                       "INSERT INTO rt VALUES (1, 3)"});
        DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                           hs1 ? "SparkServerType=1;" : "");
        DriverManagerStatement statement(connection);
        SQLHSTMT h = statement.Handle();
        char cells[2][8] = {"2.5", "-1.125"};
        SQLLEN lengths[2] = {SQL_NTS, SQL_NTS};
        ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
        ASSERT_TRUE(
            SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(2), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(h, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DOUBLE, 15, 0, cells, 8, lengths)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(h))) << statement.Error();
        const std::string shown = Described(DescribeColumnStep(statement, 1));
        SQLFreeStmt(h, SQL_CLOSE);

        RunAll(setup, {"DROP TABLE rt"});
        EXPECT_EQ(SQLExecute(h), SQL_ERROR);
        EXPECT_EQ(ColumnCountStep(statement), 1);
        EXPECT_EQ(Described(DescribeColumnStep(statement, 1)), shown);
    }
}

// A re-executed result read into a C type that holds fewer digits than its value says so, as any
// read does; the text of the same value comes whole.
TEST(PreparedRetypedResult, DigitsTheApplicationsTypeDropsAreAFractionalTruncation) {
    for (const char* mode : kLiteralTypes) {
        TestServerProcess server({"--literal-types", mode});
        {
            DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
            RunAll(setup, {"CREATE TABLE rt (id INT, i INT)", "INSERT INTO rt VALUES (1, 3)"});
        }
        for (const bool hs1 : kProtocols) {
            SCOPED_TRACE(Where(mode, hs1, ""));
            DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                               hs1 ? "SparkServerType=1;" : "");
            DriverManagerStatement statement(connection);
            SQLHSTMT h = statement.Handle();
            ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, "SELECT ? FROM rt WHERE id = 1")));
            Binding whole = Fixed(SQL_C_SBIGINT, SQL_BIGINT, int64_t{1}, "1");
            ASSERT_EQ(Execute(statement, &whole).rows, (std::vector<StepRow>{{"1"}}));
            Binding places = Text("2.75", false, SQL_DOUBLE, 15, 0);
            ASSERT_EQ(Execute(statement, &places).rows, (std::vector<StepRow>{{"2.75"}}));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(h))) << statement.Error();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(h))) << statement.Error();
            SQLINTEGER number = 0;
            SQLLEN indicator = 0;
            EXPECT_EQ(SQLGetData(h, 1, SQL_C_SLONG, &number, 0, &indicator), SQL_SUCCESS_WITH_INFO);
            EXPECT_EQ(FirstState(statement), "01S07") << statement.Error();
            EXPECT_EQ(number, 2);
        }
    }
}

// A column of each type with a random value of it, as the table is made again.
std::string RandomColumn(std::mt19937& random, std::string& out_value) {
    switch (random() % 4) {
    case 0:
        out_value = std::to_string(static_cast<int>(random() % 2000) - 1000);
        return "INT";
    case 1:
        out_value = std::to_string(static_cast<double>(static_cast<int>(random() % 8000) - 4000) / 16.0);
        return "DOUBLE";
    case 2: {
        const int scale = static_cast<int>(random() % 4);
        const int precision = scale + 1 + static_cast<int>(random() % 8);
        out_value = RandomDecimal(random, precision - scale, scale);
        return "DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    }
    default:
        out_value = "'" + RandomDecimal(random, 4, 4) + ((random() & 1) != 0 ? " units'" : "'");
        return "STRING";
    }
}

// The roads a text takes to the server: written by the engine (with and without a marker), sent as
// written because the engine cannot read it, and native.
struct Road {
    const char* keys;
    const char* sql;
    bool parameter;
};
const Road kRoads[] = {
    {"", "SELECT v, id FROM rv WHERE id > ? ORDER BY id", true},
    {"", "SELECT v, id FROM rv ORDER BY id", false},
    {"", "SELECT v, id FROM rv ORDER BY id NULLS FIRST", false},
    {"UseNativeQuery=1;", "SELECT v, id FROM rv ORDER BY id", false},
};

constexpr int kRemakes = 12;

TEST(PreparedRetypedResult, ATableMadeAgainWithOtherTypesIsReadAsAFreshStatementReadsIt) {
    std::mt19937 random(kSeed + 1);
    for (const char* mode : kLiteralTypes) {
        TestServerProcess server({"--literal-types", mode});
        DriverManagerConnection setup(server.Hs2Port(), "UseNativeQuery=1;");
        RunAll(setup, {"CREATE TABLE rv (v INT, id INT)", "INSERT INTO rv VALUES (1, 1), (NULL, 2)"});
        struct Prepared {
            std::unique_ptr<DriverManagerConnection> connection;
            std::unique_ptr<DriverManagerStatement> statement;
            const Road* road;
            bool hs1;
        };
        std::vector<Prepared> prepared;
        for (const bool hs1 : kProtocols) {
            for (const Road& road : kRoads) {
                Prepared& p = prepared.emplace_back();
                p.connection = std::make_unique<DriverManagerConnection>(
                    hs1 ? server.Hs1Port() : server.Hs2Port(),
                    std::string(hs1 ? "SparkServerType=1;" : "") + road.keys);
                ASSERT_TRUE(p.connection->Connected()) << p.connection->Error();
                p.statement = std::make_unique<DriverManagerStatement>(*p.connection);
                ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(*p.statement, road.sql))) << p.statement->Error();
                p.road = &road;
                p.hs1 = hs1;
            }
        }
        for (int remake = 0; remake < kRemakes; ++remake) {
            std::string value;
            const std::string type = RandomColumn(random, value);
            RunAll(setup, {"DROP TABLE rv", "CREATE TABLE rv (v " + type + ", id INT)",
                           "INSERT INTO rv VALUES (" + value + ", 1), (NULL, 2), (" + value + ", 3)"});
            for (Prepared& p : prepared) {
                SCOPED_TRACE(Where(mode, p.hs1, std::string(p.road->keys) + p.road->sql) + " over v " + type +
                             " = " + value);
                Binding floor = Fixed(SQL_C_SLONG, SQL_INTEGER, SQLINTEGER{0}, "0");
                Binding* bound = p.road->parameter ? &floor : nullptr;
                const Outcome again = Execute(*p.statement, bound);
                EXPECT_EQ(again.failure, "");
                ExpectAsFresh(*p.connection, p.road->sql, again, bound);
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
