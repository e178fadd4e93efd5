#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ScriptedValue;

// Moves once more than a one-row source has rows, in every direction, and counts what came.
int CountRows(ETRelationalExpr& source) {
    int rows = 0;
    for (int32_t direction : {2, 0, 4}) {
        ETMoveRequest request{direction, 1};
        rows += source.Move(request) ? 1 : 0;
    }
    return rows;
}

// Each way of starting over must bring the one row back, and listeners hear of it each time.
void ExpectOneRowPerPass(ETRelationalExpr& source) {
    ETCacheInvalidationListener listener;
    source.RegisterCacheInvalidationListener(&listener);
    source.Open(0);
    EXPECT_EQ(CountRows(source), 1);
    EXPECT_TRUE(listener.IsInvalidated());
    listener.SetInvalidated(false);
    EXPECT_EQ(CountRows(source), 0);
    // A move that finds no row is told too: the source no longer stands on its row.
    EXPECT_TRUE(listener.IsInvalidated());
    source.Reset();
    EXPECT_EQ(CountRows(source), 1);
    source.Close();
    source.Open(0);
    EXPECT_EQ(CountRows(source), 1);
    EXPECT_EQ(source.GetRowCount(), 1);
    EXPECT_FALSE(source.IsOffsetSupported());
    EXPECT_EQ(source.GetBookmarkSize(), 0);
    char bookmark[8] = {};
    EXPECT_THROW(source.GetBookmark(bookmark), SEInvalidOperationException);
    EXPECT_THROW(source.GotoBookmark(bookmark), SEInvalidOperationException);
}

TEST(ETDummyTable, GivesOneRowOfNoColumnsPerPass) {
    ETDummyTable table;
    ExpectOneRowPerPass(table);
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_TRUE(table.IsOpen());
    EXPECT_EQ(table.GetNumChildren(), 0u);
    EXPECT_THROW(table.GetChild(0), SEInvalidOperationException);
    ETDataRequest request(4, false);
    EXPECT_FALSE(table.RetrieveData(0, request));
    EXPECT_TRUE(request.GetSqlData()->IsNull());
}

TEST(ETTableConstructor, GivesOneRowOfItsValuesAndDrivesThemWithItself) {
    auto* first = new ScriptedValue(CellOf<int32_t>(11));
    auto* second = new ScriptedValue(CellOf<int32_t>(22));
    AutoPtr<ETValueList> values(new ETValueList());
    values->AddNode(SharedPtr<ETValueExpr>(first));
    values->AddNode(SharedPtr<ETValueExpr>(second));
    ETTableConstructor row{std::move(values)};

    EXPECT_FALSE(row.IsOpen());
    ExpectOneRowPerPass(row);
    EXPECT_EQ(first->m_resets, 1);
    EXPECT_EQ(second->m_resets, 1);
    EXPECT_TRUE(row.IsOpen());
    EXPECT_EQ(row.GetColumnCount(), 2);
    EXPECT_TRUE(row.GetDataNeeded(1));

    ETDataRequest request(4, false);
    for (uint16_t column : {1, 0}) {
        request.ResetCell();
        row.RetrieveData(column, request);
        int32_t value = 0;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
        EXPECT_EQ(value, column == 0 ? 11 : 22);
    }

    // One closed value is enough to call the row closed, and the rest are not asked.
    first->m_open = false;
    second->m_isOpenCalls = 0;
    EXPECT_FALSE(row.IsOpen());
    EXPECT_EQ(second->m_isOpenCalls, 0);
    row.Close();
    EXPECT_FALSE(second->m_open);

    EXPECT_THROW(ETTableConstructor{AutoPtr<ETValueList>()}, SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
