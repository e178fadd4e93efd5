// How catalog results are held while the driver sorts them, seen through the Driver Manager: names longer
// than their catalog column's declared size come back whole, SQLColumns over 10,000 columns stays small
// in swap files and memory, and SQLCancel stops such a call and leaves no swap file behind.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EndToEnd/StatementSteps.h"

namespace Orvex::EndToEnd {
namespace {

constexpr int kWideTables = 5;
// SQLite's limit of columns per table.
constexpr int kColumnsPerWideTable = 2000;

const std::string& SwapFolder() {
    static const std::string folder = [] {
        const std::string made = (PrivateOdbcFolder() / "swap").string();
        mkdir(made.c_str(), 0700);
        return made;
    }();
    return folder;
}

// Total bytes of the files in the swap folder, and how many there are.
std::pair<uint64_t, size_t> SwapUse() {
    uint64_t bytes = 0;
    size_t files = 0;
    if (DIR* directory = opendir(SwapFolder().c_str())) {
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            struct stat status {};
            if (name != "." && name != ".." && stat((SwapFolder() + "/" + name).c_str(), &status) == 0) {
                bytes += static_cast<uint64_t>(status.st_size);
                ++files;
            }
        }
        closedir(directory);
    }
    return {bytes, files};
}

uint64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;
        }
    }
    return 0;
}

class CatalogResultStorage : public StepSuite {
protected:
    static void SetUpTestSuite() {
        StepSuite::SetUpTestSuite();
        // The driver writes its swap files where the test can watch them.
        setenv("TMPDIR", SwapFolder().c_str(), 1);
        auto connection = Connect("UseNativeQuery=1;");
        DriverManagerStatement statement(*connection);
        for (int table = 0; table < kWideTables; ++table) {
            std::string create = "CREATE TABLE wide_" + std::to_string(table) + " (";
            for (int column = 0; column < kColumnsPerWideTable; ++column) {
                create += (column == 0 ? "c" : ", c") + std::to_string(column) + " INT";
            }
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(statement, create + ")"))) << statement.Error();
        }
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirectStep(
            statement, "CREATE TABLE " + LongName('t') + " (" + LongName('c') + " INT, b STRING)")))
            << statement.Error();
    }

    // 200 characters: longer than the 128 the catalog columns declare for names, and than a search
    // argument may be, so calls find it by LongPattern.
    static std::string LongName(char first) { return first + std::string(199, 'n'); }
    static std::string LongPattern() { return LongName('t').substr(0, 20) + "%"; }

    static SQLRETURN Columns(DriverManagerStatement& statement, const std::string& tables) {
        return SQLColumns(statement.Handle(), nullptr, 0, StepText("default"), SQL_NTS, StepText(tables),
                          SQL_NTS, nullptr, 0);
    }
};

TEST_F(CatalogResultStorage, NamesLongerThanTheirColumnsSizeComeBackWhole) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    ASSERT_TRUE(SQL_SUCCEEDED(Columns(statement, LongPattern()))) << statement.Error();
    const std::vector<std::vector<std::string>> columns = statement.Rows();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0][2], LongName('t'));
    EXPECT_EQ(columns[0][3], LongName('c'));
    EXPECT_EQ(columns[1][3], "b");

    ASSERT_TRUE(SQL_SUCCEEDED(SQLTables(statement.Handle(), nullptr, 0, StepText("default"), SQL_NTS,
                                        StepText(LongPattern()), SQL_NTS, nullptr, 0)))
        << statement.Error();
    const std::vector<std::vector<std::string>> tables = statement.Rows();
    EXPECT_TRUE(std::any_of(tables.begin(), tables.end(),
                            [](const std::vector<std::string>& row) { return row[2] == LongName('t'); }));
}

// Rows are kept at the size of their values, so 10,000 of them fit the sort's memory blocks: well under
// 50 MB of swap, where reserving each catalog column's declared size wrote hundreds of megabytes.
TEST_F(CatalogResultStorage, TenThousandColumnsNeedLittleSwap) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    std::atomic<bool> running{true};
    std::atomic<uint64_t> peakSwap{0};
    std::atomic<uint64_t> peakResident{ResidentBytes()};
    const uint64_t residentBefore = peakResident;
    std::thread watcher([&] {
        while (running) {
            peakSwap = std::max<uint64_t>(peakSwap, SwapUse().first);
            peakResident = std::max<uint64_t>(peakResident, ResidentBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const SQLRETURN rc = Columns(statement, "wide\\_%");
    const std::string error = statement.Error();
    size_t rows = 0;
    std::vector<std::string> first;
    while (SQL_SUCCEEDED(SQLFetch(statement.Handle()))) {
        if (rows++ == 0) {
            char name[64] = {};
            SQLLEN indicator = 0;
            SQLGetData(statement.Handle(), 4, SQL_C_CHAR, name, sizeof name, &indicator);
            first.push_back(name);
        }
    }
    running = false;
    watcher.join();
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << error;
    EXPECT_EQ(rows, static_cast<size_t>(kWideTables * kColumnsPerWideTable));
    EXPECT_EQ(first, std::vector<std::string>{"c0"});
    std::cout << "SQLColumns over " << rows << " columns: peak swap " << peakSwap << " bytes, peak RSS "
              << peakResident << " bytes (" << residentBefore << " before the call)\n";
    EXPECT_LT(peakSwap, 50u * 1024 * 1024);
    SQLCloseCursor(statement.Handle());
    EXPECT_EQ(SwapUse().second, 0u);
}

TEST_F(CatalogResultStorage, CancelStopsTheCallAndLeavesNoSwapFile) {
    auto connection = Connect();
    DriverManagerStatement statement(*connection);
    const auto [rc, state] = CancelledStep(statement, std::chrono::milliseconds(20),
                                           [&] { return Columns(statement, "wide\\_%"); });
    EXPECT_EQ(rc, SQL_ERROR);
    EXPECT_EQ(state, "HY008") << statement.Error();
    EXPECT_EQ(SwapUse().second, 0u);
    // The statement is usable again.
    ASSERT_TRUE(SQL_SUCCEEDED(Columns(statement, LongPattern()))) << statement.Error();
    EXPECT_EQ(statement.Rows().size(), 2u);
}

}  // namespace
}  // namespace Orvex::EndToEnd
