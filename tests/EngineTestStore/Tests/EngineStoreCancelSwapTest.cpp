// Long engine work through the unixODBC Driver Manager into the engine-backed store: a cancel from a
// second thread stops a sort, an index load and a duplicate search with HY008 and leaves no temporary
// file behind; under a small memory budget a sort and a duplicate search swap and still give every row
// in order.
#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using EndToEnd::DriverManagerConnection;
using EndToEnd::DriverManagerStatement;

constexpr int kSwapStoreNoPort = 0;
// b runs through every value below the row count once, in a scattered order; c repeats each of
// kSwapStoreGroups values. The swapped sort needs fewer rows: the table it reads must leave it part of
// the budget.
constexpr SQLINTEGER kSwapStoreRows = 300000;
constexpr SQLINTEGER kSwapStoreSwappedRows = 200000;
constexpr SQLINTEGER kSwapStoreStride = 7919;
constexpr SQLINTEGER kSwapStoreGroups = 50000;
constexpr SQLULEN kSwapStoreInsertBatch = 50000;
constexpr SQLULEN kSwapStoreFetchBatch = 4096;

SQLRETURN RunSwapStoreSql(DriverManagerStatement& statement, const std::string& sql) {
    return SQLExecDirect(statement.Handle(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                         SQL_NTS);
}

// Where the driver writes what leaves memory, and its budget in megabytes; read when the library
// starts, so set before the program's first connection.
const std::filesystem::path& SwapStoreFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = EndToEnd::PrivateOdbcFolder() / "swap";
        std::filesystem::create_directories(made);
        std::ofstream(EndToEnd::PrivateOdbcFolder() / "system-registry.ini")
            << "[SOFTWARE\\Orvex\\Driver]\nSWAPFILEPATH=" << made.string()
            << "\nMemoryManagerMemoryLimit=16\n";
        return made;
    }();
    return folder;
}

class SwapStoreSettings : public ::testing::Environment {
public:
    void SetUp() override { SwapStoreFolder(); }
};
[[maybe_unused]] ::testing::Environment* const kSwapStoreSettings =
    ::testing::AddGlobalTestEnvironment(new SwapStoreSettings);

std::set<std::string> SwapStoreFiles() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SwapStoreFolder())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// big(a, b, c): a is the row's number, b = a * stride mod rows, c = a mod groups; rows is a multiple of
// the insert batch.
void FillSwapStoreTable(DriverManagerStatement& statement, const char* name, SQLINTEGER rows) {
    ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(
        statement, std::string("CREATE TABLE ") + name + " (a INTEGER, b INTEGER, c INTEGER)")))
        << statement.Error();
    std::vector<SQLINTEGER> a(kSwapStoreInsertBatch);
    std::vector<SQLINTEGER> b(kSwapStoreInsertBatch);
    std::vector<SQLINTEGER> c(kSwapStoreInsertBatch);
    ASSERT_TRUE(
        SQL_SUCCEEDED(SQLPrepare(statement.Handle(),
                                 reinterpret_cast<SQLCHAR*>(const_cast<char*>(
                                     (std::string("INSERT INTO ") + name + " VALUES (?, ?, ?)").c_str())),
                                 SQL_NTS)));
    ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE,
                                             reinterpret_cast<SQLPOINTER>(kSwapStoreInsertBatch), 0)));
    for (std::vector<SQLINTEGER>* column : {&a, &b, &c}) {
        const auto number = static_cast<SQLUSMALLINT>(column == &a ? 1 : column == &b ? 2 : 3);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(statement.Handle(), number, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                   SQL_INTEGER, 0, 0, column->data(), 0, nullptr)));
    }
    for (SQLINTEGER start = 0; start < rows; start += static_cast<SQLINTEGER>(kSwapStoreInsertBatch)) {
        for (SQLULEN i = 0; i < kSwapStoreInsertBatch; ++i) {
            const auto row = static_cast<int64_t>(start) + static_cast<int64_t>(i);
            a[i] = static_cast<SQLINTEGER>(row);
            b[i] = static_cast<SQLINTEGER>(row * kSwapStoreStride % rows);
            c[i] = static_cast<SQLINTEGER>(row % kSwapStoreGroups);
        }
        ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(statement.Handle()))) << statement.Error();
    }
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    ASSERT_TRUE(SQL_SUCCEEDED(
        SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
}

// Every row of a two-integer result, fetched in blocks.
std::vector<std::pair<SQLINTEGER, SQLINTEGER>> FetchSwapStorePairs(DriverManagerStatement& statement) {
    std::vector<SQLINTEGER> first(kSwapStoreFetchBatch);
    std::vector<SQLINTEGER> second(kSwapStoreFetchBatch);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE,
                   reinterpret_cast<SQLPOINTER>(kSwapStoreFetchBatch), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLBindCol(statement.Handle(), 1, SQL_C_SLONG, first.data(), 0, nullptr);
    SQLBindCol(statement.Handle(), 2, SQL_C_SLONG, second.data(), 0, nullptr);
    std::vector<std::pair<SQLINTEGER, SQLINTEGER>> rows;
    SQLRETURN rc = SQL_SUCCESS;
    while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle()))) {
        for (SQLULEN i = 0; i < fetched; ++i) {
            rows.emplace_back(first[i], second[i]);
        }
    }
    EXPECT_EQ(rc, SQL_NO_DATA) << statement.Error();
    SQLFreeStmt(statement.Handle(), SQL_UNBIND);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    return rows;
}

// Each cancelled query stops with HY008, leaves the temporary files as they were before it, and the
// statement runs the next query.
TEST(EngineStoreCancel, ACancelStopsLongEngineWorkAndLeavesNoTemporaryFile) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"sort", "SELECT a, b FROM big ORDER BY b DESC, a"},
        {"index load", "SELECT s.a, g.b FROM small s JOIN big g ON g.b = s.a"},
        {"distinct", "SELECT DISTINCT c, b - b FROM big"},
        {"count distinct", "SELECT COUNT(DISTINCT b), COUNT(DISTINCT c) FROM big"},
    };
    // One table for every case: filling it is most of the test's time.
    DriverManagerConnection connection(kSwapStoreNoPort, "IndexedJoins=Y;");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    FillSwapStoreTable(statement, "big", kSwapStoreRows);
    ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(statement, "CREATE TABLE small (a INTEGER)")))
        << statement.Error();
    ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(statement, "INSERT INTO small VALUES (1), (2), (3)")))
        << statement.Error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::string> before = SwapStoreFiles();

        const auto [rc, state] = EndToEnd::CancelledStep(statement, std::chrono::milliseconds(20), [&] {
            const SQLRETURN executed = RunSwapStoreSql(statement, c.sql);
            if (!SQL_SUCCEEDED(executed)) {
                return executed;
            }
            SQLRETURN fetched = SQL_SUCCESS;
            while (SQL_SUCCEEDED(fetched = SQLFetch(statement.Handle()))) {
            }
            return fetched;
        });
        EXPECT_EQ(rc, SQL_ERROR);
        EXPECT_EQ(state, "HY008");
        SQLFreeStmt(statement.Handle(), SQL_CLOSE);
        EXPECT_EQ(SwapStoreFiles(), before);

        ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(statement, "SELECT COUNT(*) FROM small")))
            << statement.Error();
        EXPECT_EQ(statement.Rows(), (std::vector<std::vector<std::string>>{{"3"}}));
    }
}

// Under a budget of a few megabytes a sort and a duplicate search write to swap while their cursor is
// open, give every row in order, and take their files away when it closes.
TEST(EngineStoreSwap, ASortAndADuplicateSearchSwapAndKeepEveryRowInOrder) {
    SwapStoreFolder();
    DriverManagerConnection connection(kSwapStoreNoPort, "");
    ASSERT_TRUE(connection.Connected()) << connection.Error();
    DriverManagerStatement statement(connection);
    FillSwapStoreTable(statement, "big", kSwapStoreSwappedRows);
    const std::set<std::string> before = SwapStoreFiles();

    ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(statement, "SELECT b, a FROM big ORDER BY b")))
        << statement.Error();
    const std::vector<std::pair<SQLINTEGER, SQLINTEGER>> sorted = FetchSwapStorePairs(statement);
    EXPECT_GT(SwapStoreFiles().size(), before.size());
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    EXPECT_EQ(SwapStoreFiles(), before);
    ASSERT_EQ(sorted.size(), static_cast<size_t>(kSwapStoreSwappedRows));
    for (SQLINTEGER i = 0; i < kSwapStoreSwappedRows; ++i) {
        ASSERT_EQ(sorted[i].first, i);
        ASSERT_EQ(static_cast<int64_t>(sorted[i].second) * kSwapStoreStride % kSwapStoreSwappedRows, i);
    }

    ASSERT_TRUE(SQL_SUCCEEDED(RunSwapStoreSql(statement, "SELECT DISTINCT c, c * 2 FROM big ORDER BY c")))
        << statement.Error();
    const std::vector<std::pair<SQLINTEGER, SQLINTEGER>> distinct = FetchSwapStorePairs(statement);
    EXPECT_GT(SwapStoreFiles().size(), before.size());
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    EXPECT_EQ(SwapStoreFiles(), before);
    ASSERT_EQ(distinct.size(), static_cast<size_t>(kSwapStoreGroups));
    for (SQLINTEGER i = 0; i < kSwapStoreGroups; ++i) {
        ASSERT_EQ(distinct[i], std::make_pair(i, i * 2));
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
