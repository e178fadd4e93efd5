// One run of the engine-backed store under a memory budget, as a program of its own: the budget is read
// once per process, and the peak resident memory a test compares is the whole process's. It fills a
// table through the unixODBC Driver Manager with parameter arrays, makes a second table beside it, runs
// an ORDER BY and a DISTINCT ... ORDER BY over the first, checks every row as it arrives (nothing is kept, so
// the program's own memory does not grow with the rows), and checks that both swapped while their cursor was
// open and left no swap file once it closed. Usage: EngineStoreBudgetWorkload <budget in MB> <rows>, rows a
// multiple of 50,000. Exits 0 when every check held; otherwise prints what failed on stderr.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EngineTestStore/Tests/EngineStoreBigTable.h"

namespace {

using Orvex::EndToEnd::DriverManagerConnection;
using Orvex::EndToEnd::DriverManagerStatement;
using Orvex::EngineTestStore::Testing::FillBigTable;
using Orvex::EngineTestStore::Testing::kBigTableGroups;
using Orvex::EngineTestStore::Testing::kBigTableInsertBatch;
using Orvex::EngineTestStore::Testing::kBigTableStride;
using Orvex::EngineTestStore::Testing::SwapFolderFiles;

constexpr SQLULEN kBudgetFetchBatch = 4096;

struct BudgetFailure {
    std::string what;
};

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw BudgetFailure{what};
    }
}

// Runs a query of two integer columns and hands each row, with its number, to the check; the swap folder
// must have grown while the cursor was open and be as before once it closed. Returns the row count.
template <typename Check>
int64_t RunBudgetQuery(DriverManagerStatement& statement, const std::filesystem::path& swapFolder,
                       const std::string& sql, Check check) {
    const std::set<std::string> before = SwapFolderFiles(swapFolder);
    Require(SQL_SUCCEEDED(Orvex::EndToEnd::ExecDirectStep(statement, sql)), sql + ": " + statement.Error());
    SQLINTEGER first[kBudgetFetchBatch];
    SQLINTEGER second[kBudgetFetchBatch];
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE,
                   reinterpret_cast<SQLPOINTER>(kBudgetFetchBatch), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLBindCol(statement.Handle(), 1, SQL_C_SLONG, first, 0, nullptr);
    SQLBindCol(statement.Handle(), 2, SQL_C_SLONG, second, 0, nullptr);
    int64_t rows = 0;
    SQLRETURN rc = SQL_SUCCESS;
    while (SQL_SUCCEEDED(rc = SQLFetch(statement.Handle()))) {
        for (SQLULEN i = 0; i < fetched; ++i, ++rows) {
            check(rows, first[i], second[i]);
        }
    }
    Require(rc == SQL_NO_DATA, sql + ", fetch after row " + std::to_string(rows) + ": " + statement.Error());
    Require(SwapFolderFiles(swapFolder).size() > before.size(), sql + ": nothing was swapped");
    SQLFreeStmt(statement.Handle(), SQL_CLOSE);
    SQLFreeStmt(statement.Handle(), SQL_UNBIND);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    Require(SwapFolderFiles(swapFolder) == before, sql + ": swap files left after the cursor closed");
    return rows;
}

void RunBudgetWorkload(int limitMegabytes, SQLINTEGER rows) {
    // Read when the library starts, so written before the first connection.
    const std::filesystem::path swapFolder = Orvex::EndToEnd::PrivateOdbcFolder() / "swap";
    std::filesystem::create_directories(swapFolder);
    std::ofstream(Orvex::EndToEnd::PrivateOdbcFolder() / "system-registry.ini")
        << "[SOFTWARE\\Orvex\\Driver]\nSWAPFILEPATH=" << swapFolder.string()
        << "\nMemoryManagerMemoryLimit=" << limitMegabytes << "\n";
    {
        DriverManagerConnection connection(0, "");
        Require(connection.Connected(), "connect: " + connection.Error());
        DriverManagerStatement statement(connection);
        const std::string filled = FillBigTable(statement, "big", rows);
        Require(filled.empty(), filled);
        // A second table while the first holds its share of the budget.
        Require(SQL_SUCCEEDED(Orvex::EndToEnd::ExecDirectStep(statement, "CREATE TABLE small (a INTEGER)")) &&
                    SQL_SUCCEEDED(
                        Orvex::EndToEnd::ExecDirectStep(statement, "INSERT INTO small VALUES (1), (2), (3)")),
                "a second table: " + statement.Error());

        const int64_t sorted = RunBudgetQuery(
            statement, swapFolder, "SELECT b, a FROM big ORDER BY b",
            [rows](int64_t number, SQLINTEGER b, SQLINTEGER a) {
                Require(b == number && static_cast<int64_t>(a) * kBigTableStride % rows == number,
                        "ORDER BY: row " + std::to_string(number) + " is (" + std::to_string(b) + ", " +
                            std::to_string(a) + ")");
            });
        Require(sorted == rows, "ORDER BY gave " + std::to_string(sorted) + " rows");

        const int64_t distinct =
            RunBudgetQuery(statement, swapFolder, "SELECT DISTINCT c, c * 2 FROM big ORDER BY c",
                           [](int64_t number, SQLINTEGER c, SQLINTEGER twice) {
                               Require(c == number && twice == 2 * c,
                                       "DISTINCT: row " + std::to_string(number) + " is (" +
                                           std::to_string(c) + ", " + std::to_string(twice) + ")");
                           });
        Require(distinct == kBigTableGroups, "DISTINCT gave " + std::to_string(distinct) + " rows");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <budget in MB> <rows, a multiple of %lu>\n", argv[0],
                     static_cast<unsigned long>(kBigTableInsertBatch));
        return 2;
    }
    const int limit = std::atoi(argv[1]);
    const long rows = std::atol(argv[2]);
    if (limit <= 0 || rows <= 0 || rows % static_cast<long>(kBigTableInsertBatch) != 0) {
        std::fprintf(stderr, "a positive budget and a positive multiple of %lu rows\n",
                     static_cast<unsigned long>(kBigTableInsertBatch));
        return 2;
    }
    int result = 0;
    try {
        RunBudgetWorkload(limit, static_cast<SQLINTEGER>(rows));
    } catch (const BudgetFailure& failure) {
        std::fprintf(stderr, "%s\n", failure.what.c_str());
        result = 1;
    }
    // The connection has gone: nothing of the run is left behind, whether it passed or not.
    std::filesystem::remove_all(Orvex::EndToEnd::PrivateOdbcFolder());
    return result;
}
