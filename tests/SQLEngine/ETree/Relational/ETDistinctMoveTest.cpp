#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/ColumnsView.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETRowListener.h"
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

class ETDistinctMoveTest : public testing::Test {
protected:
    void SetUp() override { m_context.Make(); }

    AutoPtr<ETDistinctMove> Make(std::vector<ScriptedCell> rows, int16_t sqlType) {
        m_input = new ScriptedRows(std::move(rows));
        AutoPtr<ETDistinctMove> node(new ETDistinctMove(
            AutoPtr<ETRelationalExpr>(m_input), Testing::OneColumnView(sqlType), {0}, *m_context.get()));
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
                                *m_context.get()),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETDistinctMove(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), AutoPtr<DSI::ColumnsView>(),
                                {0}, *m_context.get()),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
