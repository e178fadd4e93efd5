#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"

namespace Orvex::SQLEngine {
namespace {

// Rows of one long value each; a bookmark is the row number in 4 bytes, or there are none.
class LongSource : public ETRelationalExpr {
public:
    LongSource(std::vector<std::string> values, uint16_t bookmarkSize)
        : m_values(std::move(values)), m_bookmarkSize(bookmarkSize) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"LongSource"); }
    void Close() override { m_isOpen = false; }
    bool IsOpen() const override { return m_isOpen; }
    void Reset() override { m_row = -1; }
    void Open(int32_t) override {
        m_isOpen = true;
        ++m_opens;
    }
    uint16_t GetColumnCount() override { return 1; }
    int64_t GetRowCount() override { return static_cast<int64_t>(m_values.size()); }
    bool IsOffsetSupported() override { return true; }
    bool RetrieveData(uint16_t, ETDataRequest& request) override {
        const std::string& value = m_values[static_cast<size_t>(m_row)];
        const size_t offset = static_cast<size_t>(request.GetOffset());
        size_t count = value.size() - offset;
        if (request.GetMaxSize() >= 0) {
            count = std::min(count, static_cast<size_t>(request.GetMaxSize()));
        }
        Support::SqlData* data = request.GetSqlData();
        data->SetNull(false);
        data->SetLength(static_cast<uint32_t>(count));
        std::memcpy(data->GetBuffer(), value.data() + offset, count);
        return offset + count < value.size();
    }
    uint16_t GetBookmarkSize() override { return m_bookmarkSize; }
    void GetBookmark(void* out_bookmark) override {
        const int32_t row = static_cast<int32_t>(m_row);
        std::memcpy(out_bookmark, &row, sizeof(row));
    }
    bool GotoBookmark(const void* bookmark) override {
        int32_t row = 0;
        std::memcpy(&row, bookmark, sizeof(row));
        m_row = row;
        return true;
    }

    int64_t m_row = -1;
    int m_opens = 0;
    bool m_isOpen = true;

protected:
    bool DoMove(ETMoveRequest&) override { return ++m_row < GetRowCount(); }

private:
    std::vector<std::string> m_values;
    uint16_t m_bookmarkSize;
};

class ETTemporaryTableTest : public DSI::Testing::StorageFixture {
protected:
    ETTemporaryTableTest()
        : m_columns(DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"i", 0},
                                               {DSI::Testing::kLongVarChar, u"a", 4000},
                                               {DSI::Testing::kLongVarChar, u"b", 4000}})) {}

    Support::AutoPtr<ETTemporaryTable> MakeTable(ETRelationalExpr* source, bool cache) {
        return Support::AutoPtr<ETTemporaryTable>(new ETTemporaryTable(
            Support::AutoPtr<ETTemporaryTableInfo>(new ETTemporaryTableInfo(m_columns.get(), source, cache)),
            source, 2, 16384, 1, Support::AutoPtr<DSI::ISwapAssistant>(new ETMSSwapAssistant(0))));
    }

    // Copies every source row into the table the way the execution tree does: the source's value of
    // its one column goes to table column 1.
    void CopyRows(LongSource& source, ETTemporaryTable& table) {
        Support::AutoPtr<Support::SqlData> value =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_columns->GetColumn(1)->GetMetadata());
        ETMoveRequest next;
        while (source.Move(next)) {
            table.AppendRow(true);
            ETDataRequest request(value.get());
            request.SetMaxSize(-1);
            source.RetrieveData(0, request);
            table.WriteData(1, value.get(), 0);
        }
    }

    std::string ReadLong(ETTemporaryTable& table, uint64_t row) {
        table.Move(DSI::FETCH_ABSOLUTE, static_cast<int64_t>(row));
        Support::AutoPtr<Support::SqlData> value =
            Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_columns->GetColumn(1)->GetMetadata());
        std::string text;
        for (int64_t offset = 0;; offset += 100) {
            value->SetNull(false);
            const bool more = table.RetrieveData(1, value.get(), offset, 100);
            text.append(static_cast<const char*>(value->GetBuffer()), value->GetLength());
            if (!more) {
                return text;
            }
        }
    }

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
};

TEST_F(ETTemporaryTableTest, InfoMakesOneBookmarkColumnAndACacheOnlyWhenNeeded) {
    Support::AutoPtr<DSI::DSIResultSetColumns> plain =
        DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"i", 0}, {DSI::Testing::kVarChar, u"v", 10}});
    LongSource withBookmarks({}, 4);
    LongSource withoutBookmarks({}, 0);
    struct Case {
        const char* name;
        DSI::IColumns* columns;
        ETRelationalExpr* source;
        bool cache;
        uint16_t bookmarkIndex;
        uint16_t bookmarkLength;
        bool hasCache;
    };
    const Case cases[] = {
        {"no long data", plain.get(), &withBookmarks, true, 0xFFFF, 0, false},
        {"no source", m_columns.get(), nullptr, true, 0xFFFF, 0, false},
        {"source bookmarks", m_columns.get(), &withBookmarks, false, 3, 4, false},
        {"cache asked", m_columns.get(), &withBookmarks, true, 3, 8, true},
        {"no bookmarks to go back to", m_columns.get(), &withoutBookmarks, false, 3, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ETTemporaryTableInfo info(c.columns, c.source, c.cache);
        EXPECT_EQ(info.m_bookmarkColumnIndex, c.bookmarkIndex);
        EXPECT_EQ(info.m_bookmarkLength, c.bookmarkLength);
        EXPECT_EQ(info.m_longDataCache != nullptr, c.hasCache);
        EXPECT_EQ(info.IsLongDataColumn(1), c.columns == m_columns.get());
    }
}

TEST_F(ETTemporaryTableTest, LongValuesComeBackWholeThroughTheSourceOrTheCache) {
    const std::vector<std::string> values = {std::string(700, 'x') + "end0", "short", std::string(300, 'y')};
    for (bool cache : {false, true}) {
        SCOPED_TRACE(cache ? "cache" : "source bookmarks");
        LongSource source(values, 4);
        auto table = MakeTable(&source, cache);
        CopyRows(source, *table);
        // The source has moved past its rows; reading goes back by bookmark (or to the cache).
        EXPECT_EQ(ReadLong(*table, 2), values[2]);
        EXPECT_EQ(ReadLong(*table, 0), values[0]);
        EXPECT_EQ(ReadLong(*table, 1), values[1]);
    }
}

TEST_F(ETTemporaryTableTest, WithoutASourceOnlyTheInRowPartIsKept) {
    LongSource source({std::string(600, 'z')}, 4);
    auto table = MakeTable(nullptr, false);
    CopyRows(source, *table);
    EXPECT_EQ(ReadLong(*table, 0), std::string(DSI::TemporaryTable::GetMaxInRowLength(), 'z'));
}

TEST_F(ETTemporaryTableTest, AClosedSubquerySourceIsOpenedAgainBeforeItsRowsAreRead) {
    LongSource source({std::string(500, 'q')}, 4);
    auto table = MakeTable(&source, false);
    CopyRows(source, *table);
    source.SetCorrelated();
    source.Close();
    EXPECT_EQ(ReadLong(*table, 0), std::string(500, 'q'));
    EXPECT_EQ(source.m_opens, 1);
}

}  // namespace
}  // namespace Orvex::SQLEngine
