#include "SQLEngine/ETree/ETResults.h"

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

// A list of row-count results whose counts identify them.
AutoPtr<DSI::IResults> Counts(std::initializer_list<int64_t> counts) {
    AutoPtr<DSI::DSIResults> results(new DSI::DSIResults());
    for (int64_t count : counts) {
        results->AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(count)));
    }
    return results;
}

TEST(ETResults, EmptyListHasNothingToWalk) {
    ETResults results;
    EXPECT_EQ(results.GetCurrentResult(), nullptr);
    EXPECT_FALSE(results.MoveToNextResult());
    EXPECT_EQ(results.GetResultCount(), 0u);
    results.Reset();
}

TEST(ETResults, WalksTheStatementsInOrderAndCountsAll) {
    ETResults results;
    results.AddResults(Counts({1}));
    results.AddResults(Counts({2, 3}));
    EXPECT_EQ(results.GetResultCount(), 3u);
    std::vector<int64_t> seen{results.GetCurrentResult()->GetRowCount()};
    while (results.MoveToNextResult()) {
        seen.push_back(results.GetCurrentResult()->GetRowCount());
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(results.GetCurrentResult(), nullptr);
    results.Reset();
    EXPECT_EQ(results.GetCurrentResult()->GetRowCount(), 1);
    results.Clear();
    EXPECT_EQ(results.GetResultCount(), 0u);
    EXPECT_ANY_THROW(results.AddResults(nullptr));
}

}  // namespace
}  // namespace Orvex::SQLEngine
