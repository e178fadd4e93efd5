// The cached base table: the copy made on the first read, replays after a reset, the null row of an
// outer join, bookmarks, and the switch back to the data source when nothing reads twice.
#include "SQLEngine/ETree/Relational/ETCachedTable.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Support/SharedPtr.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using Testing::CellOf;
using Testing::IntRows;
using Testing::MemoryTable;
using Testing::ThrownKey;

// Rows 1..5 in a, 10 * a in b; the columns listed are marked as read by the statement.
SharedPtr<MemoryTable> FiveRows(std::initializer_list<uint16_t> needed) {
    std::vector<MemoryTable::Row> rows;
    for (int32_t a = 1; a <= 5; ++a) {
        rows.push_back({CellOf(a), CellOf(10 * a)});
    }
    SharedPtr<MemoryTable> table = Testing::MakeMemoryTable(u"t", {{u"a"}, {u"b"}}, std::move(rows));
    for (uint16_t column : needed) {
        table->SetDataNeeded(column, true);
    }
    return table;
}

// A source with bookmarks of its own: the row number.
class BookmarkedMemoryTable : public MemoryTable {
public:
    using MemoryTable::MemoryTable;
    uint16_t GetBookmarkSize() override { return sizeof(int64_t); }
    void GetBookmark(void* out_bookmark) override {
        std::memcpy(out_bookmark, &m_currentRow, sizeof m_currentRow);
    }
    bool GotoBookmark(const void* bookmark) override {
        std::memcpy(&m_currentRow, bookmark, sizeof m_currentRow);
        return true;
    }
};

IntRows Take(ETRelationalExpr& table, int count, uint16_t column = 0) {
    IntRows values;
    ETMoveRequest next{2, 1};
    for (int i = 0; i < count && table.Move(next); ++i) {
        values.push_back(Testing::ReadInt(table, column));
    }
    return values;
}

TEST(ETCachedTable, AfterAResetReplaysTheCopyThenGoesOnWithTheSource) {
    SharedPtr<MemoryTable> source = FiveRows({1});
    ETCachedTable table(source, false);
    table.SetCorrelated();
    table.Open(0);
    EXPECT_EQ(Take(table, 2, 1), (IntRows{10, 20}));
    table.Reset();
    EXPECT_EQ(Take(table, 10, 1), (IntRows{10, 20, 30, 40, 50}));
    // Five rows and the end, each asked of the source once.
    EXPECT_EQ(source->m_sourceMoves, 6);
    table.Close();
    table.Open(0);
    EXPECT_EQ(Take(table, 10, 1), (IntRows{10, 20, 30, 40, 50}));
    EXPECT_EQ(source->m_sourceMoves, 6);
    EXPECT_TRUE(table.IsOffsetSupported());
    // Only the marked column was copied.
    EXPECT_EQ(ThrownKey([&] { Testing::ReadInt(table, 0); }), "LogicError");
}

TEST(ETCachedTable, WithNoColumnReadItOnlyCountsRows) {
    SharedPtr<MemoryTable> source = FiveRows({});
    ETCachedTable table(source, false);
    table.SetCorrelated();
    table.Open(0);
    ETMoveRequest next{2, 1};
    int first = 0;
    while (table.Move(next)) {
        ++first;
    }
    table.Reset();
    int second = 0;
    while (table.Move(next)) {
        ++second;
    }
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(source->m_sourceMoves, 6);
    EXPECT_TRUE(table.GotoBookmark(&first));
}

TEST(ETCachedTable, BookmarksAreRowIndexesOfTheCopy) {
    ETCachedTable table(FiveRows({0}), false);
    table.SetCorrelated();
    table.Open(0);
    EXPECT_EQ(Take(table, 4), (IntRows{1, 2, 3, 4}));
    ASSERT_EQ(table.GetBookmarkSize(), 8u);
    int64_t bookmark = 0;
    table.Reset();
    Take(table, 2);
    table.GetBookmark(&bookmark);
    EXPECT_EQ(bookmark, 1);
    Take(table, 2);
    EXPECT_TRUE(table.GotoBookmark(&bookmark));
    EXPECT_EQ(Testing::ReadInt(table), 2);
}

TEST(ETCachedTable, AnOuterJoinOperandOffARowReadsNull) {
    ETCachedTable table(Testing::MakeMemoryTable(u"t", {{u"a"}, {u"b"}}), true);
    table.Open(0);
    EXPECT_EQ(Take(table, 1), IntRows{});
    EXPECT_EQ(Testing::ReadInt(table, 1), std::nullopt);
    ETDataRequest request(4, false);
    request.ResetCell();
    EXPECT_EQ(ThrownKey([&] { table.RetrieveData(2, request); }), "InvalidArgument");
}

TEST(ETCachedTable, ATableReadOnceOverASourceWithBookmarksStopsCaching) {
    SharedPtr<MemoryTable> source(new BookmarkedMemoryTable(u"t", {{u"a"}}, {{CellOf(1)}, {CellOf(2)}}));
    source->SetDataNeeded(0, true);
    ETCachedTable table(source, false);
    table.Open(0);
    EXPECT_FALSE(table.IsCaching());
    EXPECT_FALSE(table.IsOffsetSupported());
    EXPECT_EQ(table.GetBookmarkSize(), sizeof(int64_t));
    EXPECT_EQ(Take(table, 5), (IntRows{1, 2}));
    table.Reset();
    EXPECT_EQ(Take(table, 5), (IntRows{1, 2}));
    EXPECT_EQ(source->m_sourceMoves, 6);
}

// Long values are kept in a cache file under the swap directory.
class ETCachedTableLongData : public DSI::Testing::StorageFixture {};

TEST_F(ETCachedTableLongData, ALongValueComesBackWholeFromTheCopy) {
    const std::string value = std::string(300, 'x') + std::string(300, 'y') + "end";
    SharedPtr<MemoryTable> source =
        Testing::MakeMemoryTable(u"t", {{u"text", -1}}, {{Testing::ScriptedTextCell(value)}, {std::nullopt}});
    source->SetDataNeeded(0, true);
    ETCachedTable table(source, false);
    table.SetCorrelated();
    table.Open(0);
    ETMoveRequest next{2, 1};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(table.Move(next));
        ETDataRequest request = Testing::MakeRequest(-1, false, 1000);
        EXPECT_EQ(
            Testing::ReadInPieces([&](ETDataRequest& r) { return table.RetrieveData(0, r); }, request, 128),
            value);
        ASSERT_TRUE(table.Move(next));
        request.ResetCell();
        request.SetOffset(0);
        table.RetrieveData(0, request);
        EXPECT_TRUE(request.GetSqlData()->IsNull());
        EXPECT_FALSE(table.Move(next));
        table.Reset();
    }
    EXPECT_EQ(source->m_sourceMoves, 3);
}

TEST(ETCachedTable, ANotCorrelatedTableReopenedReadsItsSourceAgain) {
    SharedPtr<MemoryTable> source = FiveRows({0});
    ETCachedTable table(source, false);
    table.Open(0);
    EXPECT_EQ(Take(table, 2), (IntRows{1, 2}));
    table.Close();
    table.Open(0);
    EXPECT_EQ(Take(table, 10), (IntRows{1, 2, 3, 4, 5}));
    EXPECT_EQ(table.GetNodeType(), 42);
}

}  // namespace
}  // namespace Orvex::SQLEngine
