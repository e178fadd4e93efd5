// A prepared statement run again and again with other values. Parameters reach the server as literals,
// whose types follow their values (Spark types 1.5 DECIMAL(2,1) and 10.25 DECIMAL(4,2)), and the test
// server types an expression by its values (STRING where it has only NULLs): a result column's type,
// size, precision and scale change between executions, where its columns stay the same. Every
// execution delivers the rows SQLite computes for the same statement and value, read by the description
// the server gives that execution's result.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

const char* const kTable = "CREATE TABLE rx (id INT, i INT, amount DOUBLE)";
const char* const kRows = "INSERT INTO rx VALUES (1, 3, 10.5), (2, 4, 20.25), (3, NULL, NULL), (4, 5, 7.75)";

// The same table in SQLite, which computes what every execution must deliver.
class SqliteReference {
public:
    SqliteReference() {
        sqlite3_open(":memory:", &m_db);
        sqlite3_exec(m_db, "CREATE TABLE rx (id INTEGER, i INTEGER, amount REAL)", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, kRows, nullptr, nullptr, nullptr);
    }
    ~SqliteReference() { sqlite3_close(m_db); }
    SqliteReference(const SqliteReference&) = delete;
    SqliteReference& operator=(const SqliteReference&) = delete;

    // The rows of the statement with its one marker bound to the value; NULL cells are empty.
    std::vector<std::vector<std::optional<double>>> Rows(const std::string& sql, double value,
                                                         bool integral) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        integral ? sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(value))
                 : sqlite3_bind_double(statement, 1, value);
        std::vector<std::vector<std::optional<double>>> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                row.push_back(sqlite3_column_type(statement, c) == SQLITE_NULL
                                  ? std::nullopt
                                  : std::optional<double>(sqlite3_column_double(statement, c)));
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

// One C type an application binds a number in, with the SQL type it names for it (the driver writes
// no DECIMAL parameter: text and NUMERIC go as DOUBLE).
struct CType {
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    bool integral;  // holds whole numbers only
};

const CType kCTypes[] = {
    {SQL_C_CHAR, SQL_DOUBLE, false},     {SQL_C_WCHAR, SQL_DOUBLE, false},
    {SQL_C_DOUBLE, SQL_DOUBLE, false},   {SQL_C_FLOAT, SQL_REAL, false},
    {SQL_C_NUMERIC, SQL_DOUBLE, false},  {SQL_C_SBIGINT, SQL_BIGINT, true},
    {SQL_C_UBIGINT, SQL_BIGINT, true},   {SQL_C_SLONG, SQL_INTEGER, true},
    {SQL_C_ULONG, SQL_INTEGER, true},    {SQL_C_SSHORT, SQL_SMALLINT, true},
    {SQL_C_USHORT, SQL_SMALLINT, true},  {SQL_C_STINYINT, SQL_TINYINT, true},
    {SQL_C_UTINYINT, SQL_TINYINT, true}, {SQL_C_BIT, SQL_BIT, true},
};

// Values of other digits each time: other precisions and scales, some past every row's id.
const double kFractions[] = {1.5, 10.25, 2.5, 0.125, 99.9, 3.75, 1234567.5};
const int64_t kWholes[] = {2, 0, 7, 123456789012, 1, 3, 100, 4, 99999999999999};

// A value of the C type in a buffer the binding points at; the value it holds comes back, as the
// type can hold it.
double Fill(const CType& type, double wanted, std::vector<unsigned char>& buffer, SQLLEN& length,
            SQLULEN& columnSize, SQLSMALLINT& digits) {
    auto put = [&buffer, &length](const auto& value) {
        buffer.assign(sizeof value, 0);
        std::memcpy(buffer.data(), &value, sizeof value);
        length = sizeof value;
    };
    columnSize = 20;
    digits = 0;
    switch (type.cType) {
    case SQL_C_CHAR:
    case SQL_C_WCHAR: {
        char text[64];
        std::snprintf(text, sizeof text, "%.15g", wanted);
        digits = 4;
        const std::string narrow = text;
        if (type.cType == SQL_C_CHAR) {
            buffer.assign(narrow.begin(), narrow.end());
            buffer.push_back(0);
            length = static_cast<SQLLEN>(narrow.size());
        } else {
            std::vector<SQLWCHAR> wide(narrow.begin(), narrow.end());
            wide.push_back(0);
            buffer.assign(reinterpret_cast<unsigned char*>(wide.data()),
                          reinterpret_cast<unsigned char*>(wide.data() + wide.size()));
            length = static_cast<SQLLEN>(narrow.size() * sizeof(SQLWCHAR));
        }
        return wanted;
    }
    case SQL_C_DOUBLE:
        put(wanted);
        return wanted;
    case SQL_C_FLOAT:
        put(static_cast<float>(wanted));
        return static_cast<float>(wanted);
    case SQL_C_NUMERIC: {
        SQL_NUMERIC_STRUCT numeric = {};
        numeric.precision = 20;
        numeric.scale = 4;
        numeric.sign = wanted < 0 ? 0 : 1;
        uint64_t scaled = static_cast<uint64_t>(std::llround(std::fabs(wanted) * 10000));
        for (unsigned char& byte : numeric.val) {
            byte = static_cast<unsigned char>(scaled & 0xff);
            scaled >>= 8;
        }
        digits = 4;
        put(numeric);
        return wanted;
    }
    case SQL_C_SBIGINT:
    case SQL_C_UBIGINT:
        put(static_cast<int64_t>(wanted));
        return wanted;
    case SQL_C_SLONG:
    case SQL_C_ULONG:
        put(static_cast<int32_t>(static_cast<int64_t>(wanted) % 100000));
        return static_cast<double>(static_cast<int64_t>(wanted) % 100000);
    case SQL_C_SSHORT:
    case SQL_C_USHORT:
        put(static_cast<int16_t>(static_cast<int64_t>(wanted) % 1000));
        return static_cast<double>(static_cast<int64_t>(wanted) % 1000);
    case SQL_C_STINYINT:
    case SQL_C_UTINYINT:
        put(static_cast<int8_t>(static_cast<int64_t>(wanted) % 100));
        return static_cast<double>(static_cast<int64_t>(wanted) % 100);
    default:  // SQL_C_BIT
        put(static_cast<unsigned char>(wanted != 0 ? 1 : 0));
        return wanted != 0 ? 1 : 0;
    }
}

// A NUMERIC value's precision and scale are the application descriptor's, whose scale is 0 until set;
// setting them unbinds the value, which is bound again after.
void SetNumericScale(DriverManagerStatement& statement, void* value) {
    SQLHDESC descriptor = SQL_NULL_HDESC;
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLGetStmtAttr(statement.Handle(), SQL_ATTR_APP_PARAM_DESC, &descriptor, 0, nullptr)));
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetDescField(descriptor, 1, SQL_DESC_PRECISION, reinterpret_cast<SQLPOINTER>(20), 0)));
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLSetDescField(descriptor, 1, SQL_DESC_SCALE, reinterpret_cast<SQLPOINTER>(4), 0)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(descriptor, 1, SQL_DESC_DATA_PTR, value, 0)));
}

bool IsExactNumeric(SQLSMALLINT type) {
    return type == SQL_DECIMAL || type == SQL_NUMERIC;
}

// Reads every row of the executed statement as doubles and checks them against SQLite's: a value
// comes as the column is described, to its scale, and always fits it.
void ExpectRows(DriverManagerStatement& statement,
                const std::vector<std::vector<std::optional<double>>>& expected, size_t& io_decimalColumns) {
    const SQLSMALLINT columns = ColumnCountStep(statement);
    ASSERT_EQ(static_cast<size_t>(columns), expected.empty() ? columns : expected.front().size());
    std::vector<DescribedColumnStep> described;
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
        described.push_back(DescribeColumnStep(statement, static_cast<SQLUSMALLINT>(c)));
        // SQLColAttribute tells the same as SQLDescribeCol.
        SQLLEN scale = -1;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLColAttribute(statement.Handle(), static_cast<SQLUSMALLINT>(c),
                                                  SQL_DESC_SCALE, nullptr, 0, nullptr, &scale)));
        if (IsExactNumeric(described.back().type)) {
            EXPECT_EQ(scale, described.back().digits);
            ++io_decimalColumns;
        }
    }
    size_t row = 0;
    for (; SQL_SUCCEEDED(SQLFetch(statement.Handle())); ++row) {
        ASSERT_LT(row, expected.size()) << "more rows than SQLite computes";
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            const DescribedColumnStep& column = described[static_cast<size_t>(c - 1)];
            const std::optional<double>& want = expected[row][static_cast<size_t>(c - 1)];
            double got = 0;
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(statement.Handle(), static_cast<SQLUSMALLINT>(c), SQL_C_DOUBLE,
                                            &got, 0, &indicator);
            SCOPED_TRACE("row " + std::to_string(row + 1) + " column " + std::to_string(c) +
                         " described as type " + std::to_string(column.type) + "(" +
                         std::to_string(column.size) + "," + std::to_string(column.digits) + ")");
            if (!want) {
                ASSERT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
                EXPECT_EQ(indicator, SQL_NULL_DATA);
                continue;
            }
            const bool exact = IsExactNumeric(column.type);
            const double unit = exact ? std::pow(10.0, -column.digits) : 0.0;
            // A REAL result was computed in single precision, as the server types a FLOAT operand's
            // product, where SQLite computes in double.
            const double relative = column.type == SQL_REAL ? 1e-6 : 1e-9;
            if (exact) {
                EXPECT_LT(std::fabs(*want), std::pow(10.0, static_cast<double>(column.size) - column.digits))
                    << "the server's result is described too narrow for its value";
            }
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << statement.Error();
            ASSERT_NE(indicator, SQL_NULL_DATA);
            EXPECT_LE(std::fabs(got - *want), unit + relative * std::fabs(*want))
                << got << " where SQLite has " << *want;
        }
    }
    EXPECT_EQ(row, expected.size()) << "fewer rows than SQLite computes: " << statement.Error();
    SQLCloseCursor(statement.Handle());
}

// Statements whose result's types follow their values: a literal's digits, NULL-only results of
// aggregates over no rows, groups that come and go.
const char* const kStatements[] = {
    "SELECT i * ? FROM rx ORDER BY id",
    "SELECT COALESCE(?, i) FROM rx ORDER BY id",
    "SELECT MAX(amount) FROM rx WHERE id > ?",
    "SELECT i, SUM(amount) FROM rx WHERE id > ? GROUP BY i ORDER BY i",
    "SELECT amount * 2 FROM rx WHERE id > ? ORDER BY id",
};

// Executions of each statement per server and road: about 1,000 in all.
constexpr size_t kRunsPerStatement = 34;

// The servers the statements run against: by their literal typing, and HiveServer2's transport.
struct ServerCase {
    const char* literalTypes;
    const char* transport;
    const char* hs2Keys;
};

const ServerCase kServers[] = {
    {"hive", "binary", ""},
    {"spark", "binary", ""},
    {"spark", "http", "ThriftTransport=2;HTTPPath=cliservice;"},
};

TEST(PreparedReexecution, ValuesOfEveryCTypeDeliverSQLitesRowsWhateverTypesTheServerGives) {
    SqliteReference reference;
    for (const ServerCase& serverCase : kServers) {
        const char* mode = serverCase.literalTypes;
        TestServerProcess server({"--literal-types", mode, "--transport", serverCase.transport});
        size_t decimalColumns = 0;
        {
            DriverManagerConnection setup(server.Hs2Port(),
                                          std::string(serverCase.hs2Keys) + "UseNativeQuery=1;");
            DriverManagerStatement statement(setup);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, kTable))) << statement.Error();
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, kRows))) << statement.Error();
        }
        for (const bool hs1 : {false, true}) {
            DriverManagerConnection connection(hs1 ? server.Hs1Port() : server.Hs2Port(),
                                               hs1 ? "SparkServerType=1;" : serverCase.hs2Keys);
            ASSERT_TRUE(connection.Connected()) << connection.Error();
            for (const char* sql : kStatements) {
                DriverManagerStatement statement(connection);
                ASSERT_TRUE(SQL_SUCCEEDED(PrepareStep(statement, sql))) << statement.Error();
                std::vector<unsigned char> buffer;
                SQLLEN length = 0;
                for (size_t run = 0; run < kRunsPerStatement; ++run) {
                    const CType& type = kCTypes[run % std::size(kCTypes)];
                    // Each round of the types moves on to other values.
                    const size_t pick = run + run / std::size(kCTypes);
                    const double wanted = type.integral
                                              ? static_cast<double>(kWholes[pick % std::size(kWholes)])
                                              : kFractions[pick % std::size(kFractions)];
                    SQLULEN columnSize = 0;
                    SQLSMALLINT digits = 0;
                    const double value = Fill(type, wanted, buffer, length, columnSize, digits);
                    SCOPED_TRACE(std::string(mode) + (hs1 ? " HiveServer1 " : " HiveServer2 ") +
                                 serverCase.transport + " " + sql + " run " + std::to_string(run) +
                                 " C type " + std::to_string(type.cType) + " value " + std::to_string(value));
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(
                        statement.Handle(), 1, SQL_PARAM_INPUT, type.cType, type.sqlType, columnSize, digits,
                        buffer.data(), static_cast<SQLLEN>(buffer.size()), &length)))
                        << statement.Error();
                    if (type.cType == SQL_C_NUMERIC) {
                        SetNumericScale(statement, buffer.data());
                    }
                    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
                    ExpectRows(statement, reference.Rows(sql, value, type.integral), decimalColumns);
                }
            }
        }
        // Only Spark's typing makes DECIMALs here.
        EXPECT_EQ(decimalColumns > 0, std::string(mode) == "spark") << mode;
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
