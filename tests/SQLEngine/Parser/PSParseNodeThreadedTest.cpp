#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

// The name tables are filled on first use; threads that all start with that first use must each see
// them whole, and trees built and logged side by side must not disturb one another.
TEST(PSParseNodeThreaded, ThreadsBuildAndLogTreesAtOnce) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            for (int round = 0; round < 20; ++round) {
                PSNonTerminalParseNode root(PS_NT_SELECT_LIST);
                std::vector<std::unique_ptr<PSParseNode>> owned;
                for (int32_t i = 0; i < PS_NT_TYPE_COUNT; ++i) {
                    const auto type = static_cast<PSNonTerminalType>(i);
                    if (PSNonTerminalParseNode::FindName(type) == nullptr) {
                        continue;
                    }
                    owned.push_back(std::make_unique<PSNonTerminalParseNode>(type));
                    owned.back()->AddChild(new PSNullParseNode());
                    root.AddChild(owned.back().get());
                }
                owned.push_back(std::make_unique<PSFlagParseNode>(PS_NT_COLUMN_NAME, PS_FLAG_STAR));
                root.AddChild(owned.back().get());
                owned.push_back(std::make_unique<PSParameterParseNode>(1, false));
                root.AddChild(owned.back().get());
                const std::string text = Testing::ParseTreeText(&root);
                if (text.find("    PS_NT_WHERE_CLAUSE\n        PS_DT_NULL\n") == std::string::npos ||
                    text.find("    PS_DT_FLAG: *\n") == std::string::npos) {
                    ++failures;
                }
                for (auto& node : owned) {
                    if (node->GetChildCount() > 0) {
                        delete node->GetChild(0);
                    }
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace Orvex::SQLEngine
