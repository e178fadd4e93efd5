#include "DSI/DSIResults.h"

#include <gtest/gtest.h>

#include <vector>

#include "DSI/IResult.h"

namespace Orvex::DSI {
namespace {

// Counts its destructions, so that ownership can be checked.
class CountedResult : public IResult {
public:
    explicit CountedResult(int& io_deaths) : m_deaths(io_deaths) {}
    ~CountedResult() override { ++m_deaths; }

    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return RESULT_TYPE_ROW_COUNT; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    IColumns* GetSelectColumns() override { return nullptr; }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return false; }

private:
    int& m_deaths;
};

TEST(DSIResults, EmptyListHasNoCurrentResult) {
    DSIResults results;
    EXPECT_EQ(results.GetCurrentResult(), nullptr);
    EXPECT_FALSE(results.MoveToNextResult());
    EXPECT_EQ(results.GetResultCount(), 0u);
}

TEST(DSIResults, MovingPastTheLastResultStaysPast) {
    int deaths = 0;
    DSIResults results;
    IResult* first = new CountedResult(deaths);
    IResult* second = new CountedResult(deaths);
    results.AddResult(Support::AutoPtr<IResult>(first));
    results.AddResult(Support::AutoPtr<IResult>(second));

    EXPECT_EQ(results.GetCurrentResult(), first);
    EXPECT_TRUE(results.MoveToNextResult());
    EXPECT_EQ(results.GetCurrentResult(), second);
    EXPECT_FALSE(results.MoveToNextResult());
    EXPECT_EQ(results.GetCurrentResult(), nullptr);
    EXPECT_FALSE(results.MoveToNextResult());
    EXPECT_EQ(results.GetCurrentResult(), nullptr);

    results.Reset();
    EXPECT_EQ(results.GetCurrentResult(), first);
}

TEST(DSIResults, OwnsTakenOverAndAppendedResults) {
    int deaths = 0;
    {
        std::vector<IResult*> initial{new CountedResult(deaths)};
        DSIResults results(initial);
        EXPECT_TRUE(initial.empty());

        std::vector<IResult*> more{new CountedResult(deaths), new CountedResult(deaths)};
        results.AppendResults(more);
        EXPECT_TRUE(more.empty());
        EXPECT_EQ(results.GetResultCount(), 3u);

        results.RemoveResult(7);
        EXPECT_EQ(deaths, 0);
        results.RemoveResult(1);
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(results.GetResultCount(), 2u);

        EXPECT_TRUE(results.MoveToNextResult());
        results.ClearResults();
        EXPECT_EQ(deaths, 3);
        EXPECT_EQ(results.GetResultCount(), 0u);
        results.AddResult(Support::AutoPtr<IResult>(new CountedResult(deaths)));
        EXPECT_NE(results.GetCurrentResult(), nullptr);
    }
    EXPECT_EQ(deaths, 4);
}

}  // namespace
}  // namespace Orvex::DSI
