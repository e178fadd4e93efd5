#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/ColumnsView.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETRowListener.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::IntCells;
using Testing::IntRows;
using Testing::ReadInt;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedTextCell;

// Counts the rows of the run being read.
struct RunCounter : ETRowListener {
    void OnRow() override { ++m_rows; }
    int m_rows = 0;
};

// Raises the cancel flag once, as its forward moves first reach the given row, and remembers the
// furthest row read.
class DistinctCancelingInput : public ScriptedRows {
public:
    DistinctCancelingInput(std::vector<ScriptedCell> rows, SECancelFlag& flag, int64_t raiseAt)
        : ScriptedRows(std::move(rows)), m_flag(flag), m_raiseAt(raiseAt) {}

    int64_t m_furthest = -1;

protected:
    bool DoMove(ETMoveRequest& request) override {
        const bool moved = ScriptedRows::DoMove(request);
        if (moved && m_position > m_furthest) {
            m_furthest = m_position;
        }
        if (moved && m_position == m_raiseAt) {
            m_flag = true;
            m_raiseAt = -1;
        }
        return moved;
    }

private:
    SECancelFlag& m_flag;
    int64_t m_raiseAt;
};

class ETDistinctMoveTest : public testing::Test {
protected:
    void SetUp() override { m_context.Make(); }

    AutoPtr<ETDistinctMove> Make(std::vector<ScriptedCell> rows, int16_t sqlType) {
        m_input = new ScriptedRows(std::move(rows));
        AutoPtr<ETDistinctMove> node(new ETDistinctMove(AutoPtr<ETRelationalExpr>(m_input),
                                                        Testing::OneColumnView(sqlType), {0}, &m_cancel,
                                                        *m_context.get()));
        node->SetRowListener(&m_counter);
        node->Open(0);
        return node;
    }

    // Each distinct row with the number of input rows its run had.
    std::vector<std::pair<std::optional<int32_t>, int>> ReadRuns(ETDistinctMove& node) {
        std::vector<std::pair<std::optional<int32_t>, int>> runs;
        ETMoveRequest next{2, 1};
        m_counter.m_rows = 0;
        while (node.Move(next)) {
            runs.emplace_back(ReadInt(node), m_counter.m_rows);
            m_counter.m_rows = 0;
        }
        EXPECT_EQ(m_counter.m_rows, 0);
        return runs;
    }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
    RunCounter m_counter;
    ScriptedRows* m_input = nullptr;
};

TEST_F(ETDistinctMoveTest, GivesOneRowPerRunAndTellsTheListenerOfEveryRow) {
    using Runs = std::vector<std::pair<std::optional<int32_t>, int>>;
    struct RunCase {
        IntRows input;
        Runs expected;
    };
    const RunCase cases[] = {
        {{1, 1, 2, std::nullopt, std::nullopt}, {{1, 2}, {2, 1}, {std::nullopt, 2}}},
        {{}, {}},
        {{std::nullopt}, {{std::nullopt, 1}}},
        {{7, 7, 7}, {{7, 3}}},
        {{1, 2, 1}, {{1, 1}, {2, 1}, {1, 1}}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.input.size());
        AutoPtr<ETDistinctMove> node = Make(IntCells(c.input), 4);
        EXPECT_EQ(ReadRuns(*node), c.expected);
        ETMoveRequest next{2, 1};
        EXPECT_FALSE(node->Move(next));
        node->Reset();
        EXPECT_EQ(ReadRuns(*node), c.expected);
        EXPECT_EQ(node->GetRowCount(), -1);
        EXPECT_FALSE(node->IsOffsetSupported());
    }
}

// A run may be as long as the input: the node reads no row past the one during which the flag went up,
// and once the flag is down again a reset reads every run afresh.
TEST_F(ETDistinctMoveTest, ACancelStopsBeforeTheNextInputRowAndAResetStartsAfresh) {
    using Runs = std::vector<std::pair<std::optional<int32_t>, int>>;
    const IntRows input{1, 1, 1, 2, 2, 3};
    const Runs all{{1, 3}, {2, 2}, {3, 1}};
    struct CancelCase {
        int64_t raiseAt;
        // The runs given before the cancel: a run is given once the row after it was read.
        size_t runsGiven;
    };
    const CancelCase cases[] = {{0, 0}, {1, 0}, {3, 1}, {5, 2}};
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.raiseAt);
        m_cancel = false;
        auto* source = new DistinctCancelingInput(IntCells(input), m_cancel, c.raiseAt);
        ETDistinctMove node(AutoPtr<ETRelationalExpr>(source), Testing::OneColumnView(4), {0}, &m_cancel,
                            *m_context.get());
        node.SetRowListener(&m_counter);
        node.Open(0);
        ETMoveRequest next{2, 1};
        for (size_t run = 0; run < c.runsGiven; ++run) {
            ASSERT_TRUE(node.Move(next));
            EXPECT_EQ(ReadInt(node), all[run].first);
        }
        Testing::ExpectError<SESqlEngineException>([&] { node.Move(next); }, "OperationCanceled");
        EXPECT_EQ(source->m_furthest, c.raiseAt);

        m_cancel = false;
        node.Reset();
        EXPECT_EQ(ReadRuns(node), all);
        node.Close();
        EXPECT_FALSE(source->IsOpen());
    }
}

TEST_F(ETDistinctMoveTest, ComparesLongKeysWhole) {
    const std::string shared(256, 'a');
    const std::string first = shared + std::string(44, 'x');
    const std::string second = shared + std::string(44, 'y');
    AutoPtr<ETDistinctMove> node =
        Make({ScriptedTextCell(first), ScriptedTextCell(first), ScriptedTextCell(second)}, 12);
    ETMoveRequest next{2, 1};
    std::vector<std::string> keys;
    while (node->Move(next)) {
        ETDataRequest request(12, false);
        request.SetMaxSize(-1);
        request.ResetCell();
        node->RetrieveData(0, request);
        Support::SqlData* data = request.GetSqlData();
        keys.emplace_back(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{first, second}));
}

TEST_F(ETDistinctMoveTest, RefusesAMissingOrEmptyKeyView) {
    AutoPtr<DSI::ColumnsView> source = Testing::OneColumnView(4);
    AutoPtr<DSI::ColumnsView> empty(new DSI::ColumnsView({}, source.get()));
    EXPECT_THROW(ETDistinctMove(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), std::move(empty), {},
                                nullptr, *m_context.get()),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETDistinctMove(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), AutoPtr<DSI::ColumnsView>(),
                                {0}, nullptr, *m_context.get()),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
