#include "SQLEngine/ETree/Relational/ETIndexedResult.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/ETree/Relational/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/TemporaryTable/Indexes/IndexKeyTestSupport.h"

namespace Orvex::SQLEngine::IndexTesting {
namespace {

struct ChildRow {
    std::optional<int32_t> key;
    std::string text;
    std::string longText;
};

// Child columns: 0 INTEGER key, 1 VARCHAR text, 2 LONGVARCHAR, 3 INTEGER the child does not need.
// Bookmarks are row numbers; every move is counted, so a test sees how far the copy read. With a cancel
// flag given, the move numbered m_cancelAtMove raises it.
class ScriptedChild : public ETRelationalExpr {
public:
    explicit ScriptedChild(std::vector<ChildRow> rows) : m_rows(std::move(rows)) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"ScriptedChild"); }
    void Open(int32_t) override {
        m_isOpen = true;
        m_row = -1;
    }
    void Close() override { m_isOpen = false; }
    bool IsOpen() const override { return m_isOpen; }
    void Reset() override { m_row = -1; }
    uint16_t GetColumnCount() override { return 4; }
    bool GetDataNeeded(uint16_t column) override { return column != 3; }
    int64_t GetRowCount() override { return static_cast<int64_t>(m_rows.size()); }
    bool IsOffsetSupported() override { return true; }

    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        EXPECT_NE(column, 3) << "a column the child did not need was read";
        const ChildRow& row = m_rows.at(static_cast<size_t>(m_row));
        Support::SqlData* data = request.GetSqlData();
        if (column == 0) {
            data->SetNull(!row.key);
            if (row.key) {
                std::memcpy(data->GetBuffer(), &*row.key, sizeof(int32_t));
            }
            return false;
        }
        const std::string& value = column == 1 ? row.text : row.longText;
        const size_t offset = std::min(value.size(), static_cast<size_t>(request.GetOffset()));
        size_t count = value.size() - offset;
        if (request.GetMaxSize() >= 0) {
            count = std::min(count, static_cast<size_t>(request.GetMaxSize()));
        }
        data->SetNull(false);
        data->SetLength(static_cast<uint32_t>(count));
        std::memcpy(data->GetBuffer(), value.data() + offset, count);
        return offset + count < value.size();
    }

    uint16_t GetBookmarkSize() override { return sizeof(int64_t); }
    void GetBookmark(void* out_bookmark) override { std::memcpy(out_bookmark, &m_row, sizeof(m_row)); }
    bool GotoBookmark(const void* bookmark) override {
        std::memcpy(&m_row, bookmark, sizeof(m_row));
        return true;
    }

    int m_moves = 0;
    SECancelFlag* m_cancelFlag = nullptr;
    int m_cancelAtMove = 0;

protected:
    bool DoMove(ETMoveRequest&) override {
        if (++m_moves == m_cancelAtMove && m_cancelFlag != nullptr) {
            *m_cancelFlag = true;
        }
        if (m_row + 1 >= static_cast<int64_t>(m_rows.size())) {
            m_row = static_cast<int64_t>(m_rows.size());
            return false;
        }
        ++m_row;
        return true;
    }

private:
    std::vector<ChildRow> m_rows;
    int64_t m_row = -1;
    bool m_isOpen = false;
};

// The key expression of a join: one column of the child's current row.
class ChildColumnKey : public ETValueExpr {
public:
    ChildColumnKey(ETRelationalExpr* child, uint16_t column) : m_child(child), m_column(column) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"ChildColumnKey"); }
    void Open() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool RetrieveData(ETDataRequest& request) override { return m_child->RetrieveData(m_column, request); }

private:
    ETRelationalExpr* m_child;
    uint16_t m_column;
};

class ETIndexedResultTest : public DSI::Testing::StorageFixture {
protected:
    ETIndexedResultTest()
        : m_table(Support::SharedPtr<DSIExtResultSet>(
              new Testing::TestTable(u"", u"", u"t",
                                     DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"k", 0},
                                                                {DSI::Testing::kVarChar, u"t", 40},
                                                                {DSI::Testing::kLongVarChar, u"l", 4000},
                                                                {DSI::Testing::kInteger, u"u", 0}})))) {}

    // An indexed result over the rows, keyed on child column keyColumn (0 or 2), open.
    Support::AutoPtr<ETIndexedResult> Make(std::vector<ChildRow> rows, uint16_t keyColumn = 0) {
        Support::AutoPtr<ScriptedChild> child(new ScriptedChild(std::move(rows)));
        m_child = child.get();
        m_key.reset(new ChildColumnKey(m_child, keyColumn));
        Support::AutoPtr<ETIndexedResult> result(new ETIndexedResult(
            Support::AutoPtr<ETRelationalExpr>(child.release()), &m_table, &m_provider, &m_cancel));
        result->SetKeys({m_key.get()}, {m_table.GetColumn(keyColumn)->GetMetadata()}, {nullptr});
        result->Open(0);
        return result;
    }

    // A text column of the current row, or "-" for NULL; past the text columns, read into a VARCHAR.
    std::string Text(ETIndexedResult& result, uint16_t column = 1) {
        Support::AutoPtr<Support::SqlData> value = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            m_table.GetColumn(column <= 2 ? column : 1)->GetMetadata());
        ETDataRequest request(value.get());
        request.SetMaxSize(-1);
        value->SetNull(false);
        result.RetrieveData(column, request);
        return value->IsNull()
                   ? "-"
                   : std::string(static_cast<const char*>(value->GetBuffer()), value->GetLength());
    }

    // The text of the sought row and of every row the moves after it give.
    std::vector<std::string> SeekAll(ETIndexedResult& result, const ETIndexKey* probe, ETIndexSeekType type) {
        std::vector<std::string> texts;
        result.Reset();
        ETMoveRequest next;
        for (bool on = result.Seek(probe, type); on; on = result.Move(next)) {
            texts.push_back(Text(result));
        }
        return texts;
    }

    DSIExtCustomBehaviorProvider m_provider;
    SECancelFlag m_cancel{false};
    AETable m_table;
    ScriptedChild* m_child = nullptr;
    Support::AutoPtr<ChildColumnKey> m_key;
};

std::vector<ChildRow> KeyedRows(const std::vector<std::optional<int32_t>>& keys) {
    std::vector<ChildRow> rows;
    for (size_t i = 0; i < keys.size(); ++i) {
        rows.push_back(ChildRow{keys[i], "r" + std::to_string(i), std::string(300, 'x')});
    }
    return rows;
}

TEST_F(ETIndexedResultTest, FirstProbeStreamsWhileCopyingAndLaterProbesUseTheIndex) {
    Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({1, 7, 3, 9, 7, 2}));
    ETMoveRequest next;
    const Support::AutoPtr<ETIndexKey> seven = MakeKey({KeyInt(7)});
    result->Reset();
    ASSERT_TRUE(result->Seek(seven.get(), ET_SEEK_EQUAL));
    EXPECT_EQ(m_child->m_moves, 2);
    EXPECT_EQ(Text(*result), "r1");
    ASSERT_TRUE(result->Move(next));
    EXPECT_EQ(m_child->m_moves, 5);
    EXPECT_EQ(Text(*result), "r4");
    EXPECT_FALSE(result->Move(next));
    EXPECT_EQ(m_child->m_moves, 7);
    EXPECT_FALSE(m_child->IsOpen());
    EXPECT_EQ(result->GetRowCount(), 6);

    // Through the index, the rows of the probe's key in copy order, then every larger key.
    const Support::AutoPtr<ETIndexKey> three = MakeKey({KeyInt(3)});
    const Support::AutoPtr<ETIndexKey> eight = MakeKey({KeyInt(8)});
    EXPECT_EQ(SeekAll(*result, seven.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r1", "r4", "r3"}));
    EXPECT_EQ(SeekAll(*result, three.get(), ET_SEEK_GREATER), (std::vector<std::string>{"r1", "r4", "r3"}));
    EXPECT_EQ(SeekAll(*result, three.get(), ET_SEEK_GREATER_OR_EQUAL),
              (std::vector<std::string>{"r2", "r1", "r4", "r3"}));
    EXPECT_TRUE(SeekAll(*result, eight.get(), ET_SEEK_EQUAL).empty());
    EXPECT_EQ(SeekAll(*result, nullptr, ET_SEEK_LAST), (std::vector<std::string>{"r3"}));
    EXPECT_EQ(m_child->m_moves, 7);

    // Reopened, the child is copied again into a new table, and the first probe streams again.
    result->Close();
    EXPECT_FALSE(result->IsOpen());
    result->Open(0);
    EXPECT_EQ(SeekAll(*result, seven.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r1", "r4"}));
    EXPECT_EQ(m_child->m_moves, 14);
    EXPECT_EQ(result->GetRowCount(), 6);
    // A move before any seek copies everything and starts at the smallest key.
    result->Close();
    result->Open(0);
    ETMoveRequest first;
    ASSERT_TRUE(result->Move(first));
    EXPECT_EQ(Text(*result), "r0");
    EXPECT_EQ(m_child->m_moves, 21);
}

// The copy runs inside one seek or move, however the copy was started: the flag stops it before the next
// child row, and the result closes cleanly and copies afresh once reopened.
TEST_F(ETIndexedResultTest, ACancelStopsTheCopyBeforeTheNextChildRow) {
    const Support::AutoPtr<ETIndexKey> seven = MakeKey({KeyInt(7)});
    const Support::AutoPtr<ETIndexKey> nine = MakeKey({KeyInt(9)});
    struct CancelCase {
        const char* what;
        int cancelAtMove;
        std::function<void(ETIndexedResult&)> canceled;
    };
    const CancelCase cases[] = {
        {"a streaming probe before its match", 2,
         [&](ETIndexedResult& result) { result.Seek(nine.get(), ET_SEEK_EQUAL); }},
        {"a move resuming a paused copy", 3,
         [&](ETIndexedResult& result) {
             ASSERT_TRUE(result.Seek(seven.get(), ET_SEEK_EQUAL));
             ETMoveRequest next;
             result.Move(next);
         }},
        {"a seek that needs every row", 3,
         [&](ETIndexedResult& result) { result.Seek(nullptr, ET_SEEK_FIRST); }},
        {"a move before any seek", 4,
         [&](ETIndexedResult& result) {
             ETMoveRequest first;
             result.Move(first);
         }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_cancel = false;
        Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({1, 7, 3, 9, 7, 2}));
        m_child->m_cancelFlag = &m_cancel;
        m_child->m_cancelAtMove = c.cancelAtMove;
        result->Reset();
        Testing::ExpectError<SESqlEngineException>([&] { c.canceled(*result); }, "OperationCanceled");
        EXPECT_EQ(m_child->m_moves, c.cancelAtMove);
        EXPECT_FALSE(result->IsFullyLoaded());

        result->Close();
        EXPECT_FALSE(m_child->IsOpen());
        EXPECT_FALSE(result->IsOpen());
        m_cancel = false;
        result->Open(0);
        EXPECT_EQ(SeekAll(*result, seven.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r1", "r4"}));
        EXPECT_EQ(result->GetRowCount(), 6);
        EXPECT_EQ(SeekAll(*result, seven.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r1", "r4", "r3"}));
    }
}

TEST_F(ETIndexedResultTest, EverySeekTypeOnAnEmptyChildFindsNothing) {
    const Support::AutoPtr<ETIndexKey> probe = MakeKey({KeyInt(1)});
    for (int type = ET_SEEK_FIRST; type <= ET_SEEK_GREATER_OR_EQUAL; ++type) {
        SCOPED_TRACE(type);
        Support::AutoPtr<ETIndexedResult> result = Make({});
        result->Reset();
        EXPECT_FALSE(result->Seek(probe.get(), static_cast<ETIndexSeekType>(type)));
        EXPECT_EQ(m_child->m_moves, 1);
        EXPECT_FALSE(m_child->IsOpen());
        ETMoveRequest next;
        EXPECT_FALSE(result->Move(next));
        // The null row of an outer join.
        EXPECT_EQ(Text(*result), "-");
        Testing::ExpectError<SEInvalidArgumentException>([&] { Text(*result, 4); }, "InvalidArgument",
                                                         {"ETree\\Relational\\ETIndexedResult", "246"});
    }
}

// Values computed from the row above the join (a seek value, a screening condition) must hear of every
// row a probe reaches or misses; and a result no probe has reached, or one whose probe missed, reads as
// the padded row of an outer join above it, whatever join it serves.
TEST_F(ETIndexedResultTest, ProbesTellListenersAndNoRowReadsNull) {
    Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({4, 7, 4}));
    ETCacheInvalidationListener listener;
    result->RegisterCacheInvalidationListener(&listener);
    EXPECT_EQ(Text(*result), "-");
    const Support::AutoPtr<ETIndexKey> four = MakeKey({KeyInt(4)});
    const Support::AutoPtr<ETIndexKey> five = MakeKey({KeyInt(5)});
    for (const ETIndexKey* probe : {four.get(), five.get(), four.get(), five.get()}) {
        listener.SetInvalidated(false);
        result->Reset();
        const bool found = result->Seek(probe, ET_SEEK_EQUAL);
        EXPECT_TRUE(listener.IsInvalidated());
        EXPECT_EQ(Text(*result), found ? "r0" : "-");
    }
    listener.SetInvalidated(false);
    ETMoveRequest next;
    result->Reset();
    ASSERT_TRUE(result->Seek(four.get(), ET_SEEK_EQUAL));
    while (result->Move(next)) {
    }
    EXPECT_TRUE(listener.IsInvalidated());
    EXPECT_EQ(Text(*result), "-");
    result->Close();
    result->Open(0);
    EXPECT_EQ(Text(*result), "-");
}

TEST_F(ETIndexedResultTest, SeekFirstCopiesEverythingAndNullKeysSortFirst) {
    Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({4, std::nullopt, 2, std::nullopt}));
    result->Reset();
    ASSERT_TRUE(result->Seek(nullptr, ET_SEEK_FIRST));
    EXPECT_EQ(m_child->m_moves, 5);
    EXPECT_EQ(Text(*result), "r1");
    ETMoveRequest next;
    std::vector<std::string> texts{Text(*result)};
    while (result->Move(next)) {
        texts.push_back(Text(*result));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"r1", "r3", "r2", "r0"}));
    const Support::AutoPtr<ETIndexKey> null = MakeKey({KeyNull()});
    EXPECT_EQ(SeekAll(*result, null.get(), ET_SEEK_EQUAL), texts);
    EXPECT_EQ(SeekAll(*result, nullptr, ET_SEEK_FIRST_NOT_NULL), (std::vector<std::string>{"r2", "r0"}));
}

TEST_F(ETIndexedResultTest, ASecondProbeWhileCopyingFinishesTheCopyFirst) {
    Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({5, 1, 5, 2, 5}));
    const Support::AutoPtr<ETIndexKey> five = MakeKey({KeyInt(5)});
    const Support::AutoPtr<ETIndexKey> two = MakeKey({KeyInt(2)});
    result->Reset();
    ASSERT_TRUE(result->Seek(five.get(), ET_SEEK_EQUAL));
    EXPECT_EQ(m_child->m_moves, 1);
    // Rows 1 to 4 were never compared with this probe while copying; the index has them all.
    EXPECT_EQ(SeekAll(*result, two.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r3", "r0", "r2", "r4"}));
    EXPECT_EQ(m_child->m_moves, 6);
    EXPECT_EQ(SeekAll(*result, five.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r0", "r2", "r4"}));
}

TEST_F(ETIndexedResultTest, LongKeysAreComparedWhole) {
    const std::string shared(280, 'k');
    std::vector<ChildRow> rows{
        {1, "first", shared + "a"}, {2, "second", shared + "b"}, {3, "third", shared + "a"}};
    Support::AutoPtr<ETIndexedResult> result = Make(rows, 2);
    const Support::AutoPtr<ETIndexKey> b = MakeKey({KeyBytes(shared + "b")});
    const Support::AutoPtr<ETIndexKey> a = MakeKey({KeyBytes(shared + "a")});
    result->Reset();
    ASSERT_TRUE(result->Seek(b.get(), ET_SEEK_EQUAL));
    EXPECT_EQ(Text(*result), "second");
    EXPECT_EQ(Text(*result, 2), shared + "b");
    EXPECT_EQ(SeekAll(*result, a.get(), ET_SEEK_EQUAL),
              (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(SeekAll(*result, a.get(), ET_SEEK_GREATER), (std::vector<std::string>{"second"}));
}

TEST_F(ETIndexedResultTest, BookmarksReturnToARowAndUnneededColumnsAreRefused) {
    Support::AutoPtr<ETIndexedResult> result = Make(KeyedRows({3, 1, 3, 2}));
    const Support::AutoPtr<ETIndexKey> three = MakeKey({KeyInt(3)});
    const Support::AutoPtr<ETIndexKey> one = MakeKey({KeyInt(1)});
    ASSERT_EQ(result->GetBookmarkSize(), 8);
    uint64_t whileCopying = 99;
    result->Reset();
    ASSERT_TRUE(result->Seek(three.get(), ET_SEEK_EQUAL));
    result->GetBookmark(&whileCopying);
    EXPECT_EQ(whileCopying, 0u);
    EXPECT_EQ(SeekAll(*result, one.get(), ET_SEEK_EQUAL), (std::vector<std::string>{"r1", "r3", "r0", "r2"}));
    result->Reset();
    ASSERT_TRUE(result->Seek(one.get(), ET_SEEK_GREATER));
    uint64_t bookmark = 99;
    result->GetBookmark(&bookmark);
    EXPECT_EQ(bookmark, 3u);
    ETMoveRequest next;
    ASSERT_TRUE(result->Move(next));
    ASSERT_TRUE(result->GotoBookmark(&whileCopying));
    EXPECT_EQ(Text(*result), "r0");
    ASSERT_TRUE(result->GotoBookmark(&bookmark));
    EXPECT_EQ(Text(*result), "r3");
    // Going to a bookmark leaves the index where it was: the next row follows row 0 in key order.
    ASSERT_TRUE(result->Move(next));
    EXPECT_EQ(Text(*result), "r2");

    EXPECT_TRUE(result->GetDataNeeded(2));
    EXPECT_FALSE(result->GetDataNeeded(3));
    EXPECT_EQ(result->GetColumns()->GetColumnCount(), 3);
    Testing::ExpectError<SEInvalidArgumentException>([&] { Text(*result, 3); }, "InvalidArgument");
    Testing::ExpectError<SEInvalidArgumentException>([&] { result->GetColumn(3); }, "InvalidArgument");
    EXPECT_EQ(result->GetColumn(2), result->GetColumns()->GetColumn(2));
}

}  // namespace
}  // namespace Orvex::SQLEngine::IndexTesting
