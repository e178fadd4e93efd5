// The large table of the engine-backed store's long-work tests, filled through the unixODBC Driver
// Manager with parameter arrays, and the listing of a swap folder. Free of the test framework, so that
// the budget workload, a program of its own, fills the same table as the test programs do.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/EndToEnd/DriverManagerSession.h"
#include "tests/EndToEnd/StatementSteps.h"

namespace Orvex::EngineTestStore::Testing {

// b runs through every value below the row count once, in a scattered order; c repeats each of
// kBigTableGroups values.
constexpr SQLINTEGER kBigTableStride = 7919;
constexpr SQLINTEGER kBigTableGroups = 50000;
constexpr SQLULEN kBigTableInsertBatch = 50000;

// Creates name(a, b, c) and fills it: a is the row's number, b = a * stride mod rows, c = a mod groups;
// rows is a multiple of the insert batch. Returns what failed, or "" when every step succeeded; the
// statement is left without parameters either way.
inline std::string FillBigTable(EndToEnd::DriverManagerStatement& statement, const std::string& name,
                                SQLINTEGER rows) {
    if (!SQL_SUCCEEDED(EndToEnd::ExecDirectStep(
            statement, "CREATE TABLE " + name + " (a INTEGER, b INTEGER, c INTEGER)"))) {
        return "CREATE TABLE: " + statement.Error();
    }
    std::vector<SQLINTEGER> columns[3];
    if (!SQL_SUCCEEDED(EndToEnd::PrepareStep(statement, "INSERT INTO " + name + " VALUES (?, ?, ?)"))) {
        return "prepare INSERT: " + statement.Error();
    }
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE,
                   reinterpret_cast<SQLPOINTER>(kBigTableInsertBatch), 0);
    for (SQLUSMALLINT i = 0; i < 3; ++i) {
        columns[i].resize(kBigTableInsertBatch);
        SQLBindParameter(statement.Handle(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG,
                         SQL_INTEGER, 0, 0, columns[i].data(), 0, nullptr);
    }
    std::string failure;
    for (SQLINTEGER start = 0; start < rows && failure.empty();
         start += static_cast<SQLINTEGER>(kBigTableInsertBatch)) {
        for (SQLULEN i = 0; i < kBigTableInsertBatch; ++i) {
            const auto row = static_cast<int64_t>(start) + static_cast<int64_t>(i);
            columns[0][i] = static_cast<SQLINTEGER>(row);
            columns[1][i] = static_cast<SQLINTEGER>(row * kBigTableStride % rows);
            columns[2][i] = static_cast<SQLINTEGER>(row % kBigTableGroups);
        }
        if (!SQL_SUCCEEDED(SQLExecute(statement.Handle()))) {
            failure = "INSERT at row " + std::to_string(start) + ": " + statement.Error();
        }
    }
    SQLFreeStmt(statement.Handle(), SQL_RESET_PARAMS);
    SQLSetStmtAttr(statement.Handle(), SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    return failure;
}

// The names in a swap folder, to tell what a query left behind.
inline std::set<std::string> SwapFolderFiles(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace Orvex::EngineTestStore::Testing
