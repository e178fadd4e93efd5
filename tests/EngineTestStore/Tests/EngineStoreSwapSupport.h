// The swap settings and the large table of the engine-backed store's long-work tests through the unixODBC
// Driver Manager. Including this header gives the whole program a swap folder of its own and a small
// memory budget, set before its first connection.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"

namespace Orvex::EngineTestStore::Testing {

constexpr int kSwapStoreNoPort = 0;
// b runs through every value below the row count once, in a scattered order; c repeats each of
// kSwapStoreGroups values.
constexpr SQLINTEGER kSwapStoreStride = 7919;
constexpr SQLINTEGER kSwapStoreGroups = 50000;
constexpr SQLULEN kSwapStoreInsertBatch = 50000;

// Where the driver writes what leaves memory, and its budget in megabytes; read when the library
// starts, so set before the program's first connection.
inline const std::filesystem::path& SwapStoreFolder() {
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

inline ::testing::Environment* const kSwapStoreSettings =
    ::testing::AddGlobalTestEnvironment(new SwapStoreSettings);

inline std::set<std::string> SwapStoreFiles() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SwapStoreFolder())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// big(a, b, c): a is the row's number, b = a * stride mod rows, c = a mod groups; rows is a multiple of
// the insert batch.
inline void FillSwapStoreTable(EndToEnd::DriverManagerStatement& statement, const char* name,
                               SQLINTEGER rows) {
    ASSERT_TRUE(SQL_SUCCEEDED(EndToEnd::ExecDirectStep(
        statement, std::string("CREATE TABLE ") + name + " (a INTEGER, b INTEGER, c INTEGER)")))
        << statement.Error();
    std::vector<SQLINTEGER> a(kSwapStoreInsertBatch);
    std::vector<SQLINTEGER> b(kSwapStoreInsertBatch);
    std::vector<SQLINTEGER> c(kSwapStoreInsertBatch);
    ASSERT_TRUE(SQL_SUCCEEDED(
        EndToEnd::PrepareStep(statement, std::string("INSERT INTO ") + name + " VALUES (?, ?, ?)")));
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

}  // namespace Orvex::EngineTestStore::Testing
