#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SEInvalidOperationException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETBookmarkSourceIntersection.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETSortedBookmarkSource.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/ETree/Relational/MemoryIndex.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::MemoryIndex;
using Testing::MemoryIndexEntry;
using Bookmarks = std::vector<int32_t>;

// Keeps the entries whose payload (table column p) is even; NULL is unknown.
class EvenPayloadCondition : public ETBooleanExpr {
public:
    explicit EvenPayloadCondition(ETIndex* index) : m_index(index) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"EvenPayloadCondition"; }
    void Open() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
    ETBoolean Evaluate() override {
        const std::optional<int32_t> payload = Testing::ReadInt(*m_index, 2);
        if (!payload) {
            return ET_UNKNOWN;
        }
        return *payload % 2 == 0 ? ET_TRUE : ET_FALSE;
    }

private:
    ETIndex* m_index;
};

class ETBookmarkSourcesTest : public DSI::Testing::StorageFixture {
protected:
    ETBookmarkSourcesTest() : m_table(Testing::MakeTable(u"", u"", u"t", {u"k", u"o", u"p"})) {}

    // An index source over every entry of an index whose entries carry the bookmarks in this order;
    // payloads follow the bookmarks, so payload b is even when b is.
    AutoPtr<ETBookmarkSource> IndexSource(const Bookmarks& bookmarks, bool isOrdered = true,
                                          bool isScreened = false, MemoryIndex** out_index = nullptr) {
        std::vector<MemoryIndexEntry> entries;
        for (const int32_t bookmark : bookmarks) {
            entries.push_back({1, bookmark, bookmark});
        }
        auto* memory = new MemoryIndex(std::move(entries), &m_comparator);
        memory->m_isOrdered = isOrdered;
        memory->m_metadata.m_orderedByBookmark = isOrdered;
        if (out_index != nullptr) {
            *out_index = memory;
        }
        AutoPtr<ETIndex> index(
            new ETIndex(m_table, AutoPtr<DSIExtIndex>(memory), AutoPtr<ETSeekConditionGenerator>(), false));
        AutoPtr<ETScreeningPredicate> screening(isScreened ? new ETScreeningPredicate(AutoPtr<ETBooleanExpr>(
                                                                 new EvenPayloadCondition(index.get())))
                                                           : nullptr);
        return AutoPtr<ETBookmarkSource>(
            new ETIndexBookmarkSource(std::move(index), std::move(screening), false));
    }

    static Bookmarks Drain(ETBookmarkSource& source) {
        Bookmarks bookmarks;
        while (source.MoveToNext()) {
            int32_t bookmark = 0;
            std::memcpy(&bookmark, source.GetBookmark(), sizeof bookmark);
            bookmarks.push_back(bookmark);
        }
        return bookmarks;
    }

    SharedPtr<DSIExtResultSet> m_table;
    Testing::IntBookmarkComparator m_comparator;
    SECancelFlag m_cancel{false};
};

TEST_F(ETBookmarkSourcesTest, IntersectionYieldsTheCommonBookmarksInOrder) {
    struct Case {
        const char* name;
        Bookmarks left;
        Bookmarks right;
        bool leftOrdered;
        Bookmarks expected;
    };
    const Case cases[] = {
        {"Common", {1, 3, 5, 7}, {3, 4, 5}, true, {3, 5}},
        {"UnorderedLeftIsSorted", {7, 5, 1, 3}, {3, 4, 5}, false, {3, 5}},
        {"EmptySide", {}, {3, 4, 5}, true, {}},
        {"Disjoint", {1, 2}, {3, 4}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ETBookmarkSourceIntersection intersection(IndexSource(c.left, c.leftOrdered), IndexSource(c.right),
                                                  &m_cancel);
        // Only the unordered child is wrapped in a sort.
        EXPECT_EQ(intersection.GetChild(0)->GetNodeType(),
                  c.leftOrdered ? ETIndexBookmarkSource::kNodeType : ETSortedBookmarkSource::kNodeType);
        EXPECT_EQ(intersection.GetChild(1)->GetNodeType(), ETIndexBookmarkSource::kNodeType);
        EXPECT_EQ(
            Testing::Utf8(ETTreeLog::GetTreeText(&intersection)).rfind("ETBookmarkSourceIntersection\r\n", 0),
            0U);
        intersection.Open();
        EXPECT_EQ(Drain(intersection), c.expected);
        EXPECT_FALSE(intersection.MoveToNext());
        Testing::ExpectError<SEInvalidOperationException>([&] { intersection.GetBookmark(); },
                                                          "InvalidOperation");
        EXPECT_FALSE(intersection.Reset());
        EXPECT_EQ(Drain(intersection), c.expected);
        intersection.Close();
    }
}

TEST_F(ETBookmarkSourcesTest, SortedSourceReplaysUntilItsChildChanges) {
    MemoryIndex* memory = nullptr;
    ETSortedBookmarkSource sorted(IndexSource({9, 2, 5, 2}, false, false, &memory), &m_cancel);
    Testing::ExpectError<SEInvalidOperationException>(
        [&] { sorted.GetBookmark(); }, "InvalidOperation",
        {"GetBookmark", "SQLEngine\\DSIExt\\DSIExtBookmarkSource", "72"});
    sorted.Open();
    EXPECT_EQ(Drain(sorted), (Bookmarks{2, 2, 5, 9}));
    const int moves = memory->m_moves;
    // The child's index is only restarted: the stored order is replayed without reading it.
    EXPECT_FALSE(sorted.Reset());
    EXPECT_EQ(Drain(sorted), (Bookmarks{2, 2, 5, 9}));
    EXPECT_EQ(memory->m_moves, moves);
    sorted.Close();

    // A screened child changes at its first reset (nothing was screened for it yet) and later only when
    // a relation its condition reads moved: it is then read and sorted anew.
    ETSortedBookmarkSource screened(IndexSource({9, 2, 6, 4, 1}, false, true, &memory), &m_cancel);
    screened.Open();
    EXPECT_EQ(Drain(screened), (Bookmarks{2, 4, 6}));
    const int screenedMoves = memory->m_moves;
    EXPECT_TRUE(screened.Reset());
    EXPECT_EQ(Drain(screened), (Bookmarks{2, 4, 6}));
    EXPECT_GT(memory->m_moves, screenedMoves);
    const int unchangedMoves = memory->m_moves;
    EXPECT_FALSE(screened.Reset());
    EXPECT_EQ(Drain(screened), (Bookmarks{2, 4, 6}));
    EXPECT_EQ(memory->m_moves, unchangedMoves);
    EXPECT_EQ(Testing::Utf8(ETTreeLog::GetTreeText(&screened)),
              "ETSortedBookmarkSource\r\n    ETIndexBookmarkSource\r\n        ETIndex\r\n"
              "        EvenPayloadCondition");
}

TEST_F(ETBookmarkSourcesTest, ACancelStopsTheSortBeforeTheChildIsRead) {
    MemoryIndex* memory = nullptr;
    ETSortedBookmarkSource sorted(IndexSource({3, 1, 2}, false, false, &memory), &m_cancel);
    m_cancel = true;
    Testing::ExpectError<SESqlEngineException>([&] { sorted.Open(); }, "OperationCanceled");
    // A long index walk is the costly part: it must not run on to its end first.
    EXPECT_EQ(memory->m_moves, 0);
    m_cancel = false;
    sorted.Close();
    sorted.Open();
    EXPECT_EQ(Drain(sorted), (Bookmarks{1, 2, 3}));
}

TEST_F(ETBookmarkSourcesTest, RefusesMisuse) {
    // An index whose entries give no table bookmarks.
    auto* memory = new MemoryIndex({}, &m_comparator);
    memory->m_hasBookmarks = false;
    AutoPtr<ETIndex> index(
        new ETIndex(m_table, AutoPtr<DSIExtIndex>(memory), AutoPtr<ETSeekConditionGenerator>(), false));
    EXPECT_THROW(ETIndexBookmarkSource(std::move(index), AutoPtr<ETScreeningPredicate>(), false),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETIndexBookmarkSource(AutoPtr<ETIndex>(), AutoPtr<ETScreeningPredicate>(), false),
                 SEInvalidArgumentException);
    EXPECT_THROW(ETSortedBookmarkSource(AutoPtr<ETBookmarkSource>(), &m_cancel), SEInvalidArgumentException);
    EXPECT_THROW(ETBookmarkSourceIntersection(IndexSource({1}), AutoPtr<ETBookmarkSource>(), &m_cancel),
                 SEInvalidArgumentException);

    // Bookmarks of different lengths cannot be compared.
    Testing::IntBookmarkComparator longer(8);
    auto* other = new MemoryIndex({}, &longer);
    AutoPtr<ETBookmarkSource> otherSource(
        new ETIndexBookmarkSource(AutoPtr<ETIndex>(new ETIndex(m_table, AutoPtr<DSIExtIndex>(other),
                                                               AutoPtr<ETSeekConditionGenerator>(), false)),
                                  AutoPtr<ETScreeningPredicate>(), false));
    EXPECT_THROW(ETBookmarkSourceIntersection(IndexSource({1}), std::move(otherSource), &m_cancel),
                 SEInvalidArgumentException);

    AutoPtr<ETBookmarkSource> source = IndexSource({1});
    EXPECT_THROW(source->GetChild(1), SEInvalidArgumentException);
    EXPECT_FALSE(source->GetSourceFlag());
}

}  // namespace
}  // namespace Orvex::SQLEngine
