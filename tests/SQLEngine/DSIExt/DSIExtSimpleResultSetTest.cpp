#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/DSIExt/IIndexMetadataList.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;

// Rows 0..rowCount-1 in order; with bookmarks, a bookmark is the row number and rows listed as
// unreachable cannot be gone to.
class CountingTable : public DSIExtSimpleResultSet {
public:
    explicit CountingTable(int64_t rowCount, bool bookmarks = false)
        : m_rowCount(rowCount), m_bookmarks(bookmarks) {}

    void GetCatalogName(Support::orvex_wstring& out_name) override { out_name = u""; }
    void GetSchemaName(Support::orvex_wstring& out_name) override { out_name = u""; }
    void GetTableName(Support::orvex_wstring& out_name) override { out_name = u"t"; }
    bool RetrieveData(uint16_t, Support::SqlData*, int64_t, int64_t) override { return false; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    uint16_t GetBookmarkSize() override { return m_bookmarks ? 1 : 0; }
    bool GotoBookmark(const void* bookmark) override {
        const uint8_t row = *static_cast<const uint8_t*>(bookmark);
        for (uint8_t blocked : m_unreachable) {
            if (blocked == row) {
                return false;
            }
        }
        m_sourceRow = row;
        return true;
    }

    int64_t CurrentRow() const { return m_currentRow; }

    std::vector<uint8_t> m_unreachable;
    int64_t m_sourceRow = -1;
    int m_closes = 0;

protected:
    void DoCloseCursor() override { ++m_closes; }
    bool MoveToBeforeFirstRow() override {
        m_sourceRow = -1;
        return true;
    }
    bool MoveToNextRow() override { return ++m_sourceRow < m_rowCount; }

private:
    int64_t m_rowCount;
    bool m_bookmarks;
};

class NoComparator : public IBookmarkComparator {
public:
    int32_t Compare(const void*, uint32_t, const void*, uint32_t) override { return 0; }
    uint16_t GetBookmarkLength() override { return 1; }
    bool PrefersSortedBookmarks() override { return false; }
};

// Hands out the bookmarks 0, 1, 2, ... up to a count.
class ListedBookmarks : public DSIExtBookmarkSource {
public:
    ListedBookmarks(IBookmarkComparator* comparator, std::vector<uint8_t> bookmarks)
        : DSIExtBookmarkSource(comparator), m_bookmarks(std::move(bookmarks)) {}

    bool IsSorted() override { return true; }
    bool GetSourceFlag() override { return false; }
    bool MoveToNext() override {
        if (++m_position >= m_bookmarks.size()) {
            m_currentBookmark = nullptr;
            return false;
        }
        m_currentBookmark = &m_bookmarks[m_position];
        return true;
    }
    bool Reset() override {
        m_position = SIZE_MAX;
        m_currentBookmark = nullptr;
        return true;
    }

private:
    std::vector<uint8_t> m_bookmarks;
    size_t m_position = SIZE_MAX;
};

TEST(DSIExtSimpleResultSet, DataNeededFlagsGrowOnDemandAndDefaultToFalse) {
    Support::SharedPtr<CountingTable> table(new CountingTable(0));
    EXPECT_FALSE(table->GetDataNeeded(0));
    table->SetDataNeeded(2, true);
    table->SetDataNeeded(10, true);
    for (uint16_t column = 3; column < 10; ++column) {
        EXPECT_FALSE(table->GetDataNeeded(column)) << column;
    }
    EXPECT_TRUE(table->GetDataNeeded(2));
    EXPECT_TRUE(table->GetDataNeeded(10));
    EXPECT_FALSE(table->GetDataNeeded(11));
    table->SetDataNeeded(10, false);
    EXPECT_FALSE(table->GetDataNeeded(10));
}

TEST(DSIExtSimpleResultSet, MoveCountsEveryStepAndResetRewinds) {
    Support::SharedPtr<CountingTable> table(new CountingTable(2));
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 99));
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_FALSE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(table->CurrentRow(), 2);
    EXPECT_TRUE(table->Reset());
    EXPECT_EQ(table->CurrentRow(), -1);
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    table->CloseCursor();
    EXPECT_EQ(table->CurrentRow(), -1);
    EXPECT_EQ(table->m_closes, 1);
}

TEST(DSIExtSimpleResultSet, RejectsOtherDirectionsAndCursorTypesWithTheValue) {
    Support::SharedPtr<CountingTable> table(new CountingTable(3));
    for (uint32_t direction : {0u, 1u, 3u, 4u, 6u}) {
        ExpectError<DSI::DSIException>([&] { table->Move(direction, 1); }, "ResultSetTraverseDirNotSupported",
                                       {std::to_string(direction)});
    }
    EXPECT_EQ(table->CurrentRow(), -1);
    table->SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
    ExpectError<DSI::DSIException>([&] { table->SetCursorType(3); }, "CursorTypeNotSupported", {"3"});
}

TEST(DSIExtSimpleResultSet, BookmarkSourceSkipsUnreachableRowsAndCountsOneStep) {
    Support::SharedPtr<CountingTable> table(new CountingTable(10, true));
    table->m_unreachable = {7, 4};
    NoComparator comparator;
    ListedBookmarks bookmarks(&comparator, {7, 4, 2, 5});
    table->SetBookmarkSource(&bookmarks);
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(table->m_sourceRow, 2);
    EXPECT_EQ(table->CurrentRow(), 0);
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(table->m_sourceRow, 5);
    EXPECT_FALSE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_TRUE(table->Reset());
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(table->m_sourceRow, 2);
    // Closing forgets the source: the table reads its own rows again.
    table->CloseCursor();
    table->Reset();
    EXPECT_TRUE(table->Move(DSI::FETCH_NEXT, 0));
    EXPECT_EQ(table->m_sourceRow, 0);
}

TEST(DSIExtSimpleResultSet, BookmarkSourceNeedsBookmarks) {
    Support::SharedPtr<CountingTable> table(new CountingTable(1));
    NoComparator comparator;
    ListedBookmarks bookmarks(&comparator, {0});
    table->SetBookmarkSource(nullptr);
    ExpectError<SEInvalidOperationException>([&] { table->SetBookmarkSource(&bookmarks); },
                                             "InvalidOperation",
                                             {"SetBookmarkSource", "DSIExtSimpleResultSet", "149"});
    ExpectError<SEInvalidOperationException>(
        [] { ListedBookmarks none(nullptr, {}); }, "InvalidOperation",
        {"DSIExtBookmarkSource", "SQLEngine\\DSIExt\\DSIExtBookmarkSource", "126"});
    ExpectError<SEInvalidOperationException>(
        [&] { bookmarks.GetBookmark(); }, "InvalidOperation",
        {"GetBookmark", "SQLEngine\\DSIExt\\DSIExtBookmarkSource", "72"});
}

TEST(DSIExtSimpleResultSet, ReadOnlyDefaultsRefuseWritesAndIndexes) {
    Support::SharedPtr<CountingTable> table(new CountingTable(1));
    struct Case {
        const char* operation;
        const char* unit;
        const char* line;
        std::function<void()> call;
    };
    DSIExtIndexColumnList noColumns;
    const Case cases[] = {
        {"AppendRow", "DSIExtResultSet", "21", [&] { table->AppendRow(); }},
        {"CreateIndex", "DSIExtResultSet", "36", [&] { table->CreateIndex(u"i", noColumns, u"", false); }},
        {"DeleteRow", "DSIExtResultSet", "42", [&] { table->DeleteRow(); }},
        {"DropIndex", "DSIExtResultSet", "48", [&] { table->DropIndex(nullptr); }},
        {"GetBookmark", "DSIExtResultSet", "54",
         [&] {
             uint8_t b;
             table->GetBookmark(&b);
         }},
        {"GotoBookmark", "DSIExtResultSet", "72", [&] { table->DSIExtResultSet::GotoBookmark(nullptr); }},
        {"ResolveColumn", "DSIExtResultSet", "104", [&] { table->ResolveColumn(table.Get(), 0); }},
        {"WriteData", "DSIExtResultSet", "120", [&] { table->WriteData(0, nullptr, 0, true); }},
        {"OpenIndex", "DSIExtSimpleResultSet", "94", [&] { table->OpenIndex(nullptr, false, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        ExpectError<SEInvalidOperationException>(c.call, "InvalidOperation", {c.operation, c.unit, c.line});
    }
    EXPECT_EQ(table->GetIndexMetadataList()->GetIndexCount(), 0u);
    EXPECT_EQ(table->GetIndexMetadataList()->FindIndex(u"i"), nullptr);
    EXPECT_EQ(table->GetResultType(), DSI::RESULT_TYPE_ROW_SET);
    EXPECT_FALSE(table->MarkCell(0));
    EXPECT_FALSE(table->IsOffsetSupported());
}

}  // namespace
}  // namespace Orvex::SQLEngine
