// The base table as a row source and as the way rows are written to the data source.
#include "SQLEngine/ETree/Relational/ETTable.h"

#include <cstdint>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using Testing::CellOf;
using Testing::MakeMemoryTable;
using Testing::MemoryTable;
using Testing::ThrownKey;

SharedPtr<MemoryTable> ThreeRows() {
    return MakeMemoryTable(u"t", {{u"a"}, {u"b"}},
                           {{CellOf(1), CellOf(10)}, {CellOf(2), std::nullopt}, {CellOf(3), CellOf(30)}});
}

TEST(ETTable, ReadsTheResultsRowsAndReadsAgainAfterReset) {
    SharedPtr<MemoryTable> result = ThreeRows();
    ETTable table(result, false);
    EXPECT_EQ(table.GetNodeType(), 62);
    EXPECT_EQ(table.GetAsTable(), &table);
    EXPECT_EQ(table.GetColumnCount(), 2u);
    EXPECT_EQ(table.GetColumns(), result->GetSelectColumns());
    EXPECT_EQ(table.GetColumn(1), result->GetSelectColumns()->GetColumn(1));
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_FALSE(table.IsOpen());
    table.Open(0);
    EXPECT_TRUE(table.IsOpen());
    EXPECT_EQ(Testing::DrainInts(table), (Testing::IntRows{1, 2, 3}));
    table.Reset();
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(table.Move(next));
    ASSERT_TRUE(table.Move(next));
    EXPECT_EQ(Testing::ReadInt(table, 0), 2);
    EXPECT_EQ(Testing::ReadInt(table, 1), std::nullopt);
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ(result->m_closes, 1);
    // The data source decides what it supports.
    EXPECT_EQ(ThrownKey([&] { table.Open(1); }), "CursorTypeNotSupported");
}

TEST(ETTable, AnOuterJoinOperandOffARowReadsNullWithoutAskingTheSource) {
    ETTable table(MakeMemoryTable(u"t", {{u"a"}, {u"b"}}), true);
    table.Open(0);
    ETMoveRequest next{2, 1};
    EXPECT_FALSE(table.Move(next));
    ETDataRequest request(4, false);
    request.ResetCell();
    EXPECT_FALSE(table.RetrieveData(1, request));
    EXPECT_TRUE(request.GetSqlData()->IsNull());
    EXPECT_EQ(ThrownKey([&] { table.RetrieveData(2, request); }), "InvalidArgument");
}

TEST(ETTable, NamesItselfWithBothDotsAndRefusesChildrenAndANullResult) {
    ETTable table(ThreeRows(), false);
    EXPECT_EQ(table.GetLogString(), u"ETTable: ..t");
    EXPECT_EQ(table.GetNumChildren(), 0u);
    EXPECT_EQ(ThrownKey([&] { table.GetChild(0); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([] { ETTable none(nullptr, false); }), "InvalidArgument");
    // A source without bookmarks refuses them.
    EXPECT_EQ(table.GetBookmarkSize(), 0u);
    EXPECT_EQ(ThrownKey([&] { table.GotoBookmark(nullptr); }), "InvalidOperation");
}

TEST(ETTable, PassesRowWritesToTheResult) {
    SharedPtr<MemoryTable> result = ThreeRows();
    ETTable table(result, false);
    table.Open(0);
    table.AppendRow();
    ETDataRequest value(4, false);
    value.ResetCell();
    Testing::WriteScriptedCell(CellOf(7), *value.GetSqlData());
    EXPECT_FALSE(table.WriteData(0, value.GetSqlData(), 0, false));
    EXPECT_FALSE(table.WriteData(1, nullptr, 0, true));
    table.OnFinishRowUpdate();
    EXPECT_EQ(result->m_finishedRows, 1);
    ASSERT_EQ(result->m_rows.size(), 4u);
    EXPECT_EQ(result->m_rows.back(), (MemoryTable::Row{CellOf(7), std::nullopt}));

    table.Reset();
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(table.Move(next));
    table.DeleteRow();
    EXPECT_EQ(Testing::DrainInts(table), (Testing::IntRows{2, 3, 7}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
