// Statements on two threads writing one temporary table: each row is written under the table's lock,
// so every line reaches the server whole.
#include <thread>

#include <gtest/gtest.h>

#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "Driver/DataEngine/TempTableTestSupport.h"

namespace Orvex::SparkODBC::Testing {
namespace {

class SOTemporaryTableManagerThreadedTest : public TempTableFixture {};

TEST_F(SOTemporaryTableManagerThreadedTest, RowsOfTwoThreadsArriveWhole) {
    CreateTempTable("#t");
    constexpr int kRowsPerThread = 100;
    auto writer = [this](const std::string& tag) {
        for (int i = 0; i < kRowsPerThread; ++i) {
            // One handle per row, as one statement's row write takes the lock for that row only.
            auto table = manager->GetLockedBackendTemporaryTable("default", "#t");
            WriteRow(table, {tag + "\tvalue", std::to_string(i)});
        }
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();
    manager->GetLockedBackendTemporaryTable("default", "#t")->LoadDataToTable(*client);
    const auto rows =
        ServerRows("SELECT a, COUNT(*), SUM(b) FROM `" + BackendName() + "` GROUP BY a ORDER BY a");
    const std::string sum = std::to_string(kRowsPerThread * (kRowsPerThread - 1) / 2);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"first\tvalue", "100", sum},
                                                           {"second\tvalue", "100", sum}}));
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
