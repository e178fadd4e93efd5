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
#include "tests/EngineTestStore/Tests/EngineStoreBigTable.h"

namespace Orvex::EngineTestStore::Testing {

constexpr int kSwapStoreNoPort = 0;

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
    return SwapFolderFiles(SwapStoreFolder());
}

inline void FillSwapStoreTable(EndToEnd::DriverManagerStatement& statement, const char* name,
                               SQLINTEGER rows) {
    ASSERT_EQ(FillBigTable(statement, name, rows), "");
}

}  // namespace Orvex::EngineTestStore::Testing
