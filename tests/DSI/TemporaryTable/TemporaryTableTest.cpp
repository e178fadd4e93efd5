#include "DSI/TemporaryTable/TemporaryTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "DSI/ColumnBuilder.h"
#include "DSI/DSIException.h"
#include "DSI/TemporaryTable/CappedSwapAssistant.h"
#include "DSI/TemporaryTable/LongDataTables.h"
#include "DSI/TemporaryTable/StorageFixture.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::SqlData;
using namespace Testing;

void ExpectKey(const std::function<void()>& in_call, const char16_t* in_key) {
    try {
        in_call();
        ADD_FAILURE() << "no exception";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(in_key));
    }
}

AutoPtr<SqlData> TemporaryTableMakeValue(IColumn& in_column) {
    return Support::SqlDataFactory::GetInstance().CreateNewSqlData(in_column.GetMetadata());
}

// A single INTEGER column holding 10 times the row number, four rows to a block.
class IntegerTable : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        UseBudget(2, 1 << 20);
        m_columns = MakeColumns({{kInteger, u"i", 0}});
        m_value = TemporaryTableMakeValue(*m_columns->GetColumn(0));
        m_table.reset(new TemporaryTable(AutoPtr<TemporaryTableInfo>(new TemporaryTableInfo(m_columns.get())),
                                         TemporaryTable::GetMaxInRowLength(), 2, 64, 1,
                                         AutoPtr<ISwapAssistant>(new CappedSwapAssistant(2))));
    }
    void TearDown() override {
        m_table.reset();
        StorageFixture::TearDown();
    }

    void Fill(int32_t in_rows) {
        for (int32_t i = 0; i < in_rows; ++i) {
            m_table->AppendRow(true);
            *static_cast<int32_t*>(m_value->GetBuffer()) = i * 10;
            m_value->SetNull(false);
            m_table->WriteData(0, m_value.get(), 0);
        }
    }

    // The row the cursor stands on, -1 when the move failed.
    int64_t Moved(uint32_t in_direction, int64_t in_offset = 0) {
        if (!m_table->Move(in_direction, in_offset)) {
            return -1;
        }
        m_table->RetrieveData(0, m_value.get(), 0, -1);
        return *static_cast<int32_t*>(m_value->GetBuffer()) / 10;
    }

    int64_t Current() {
        m_table->RetrieveData(0, m_value.get(), 0, -1);
        return *static_cast<int32_t*>(m_value->GetBuffer()) / 10;
    }

    AutoPtr<DSIResultSetColumns> m_columns;
    AutoPtr<SqlData> m_value;
    AutoPtr<TemporaryTable> m_table;
};

TEST_F(IntegerTable, CursorMovesInEveryDirection) {
    EXPECT_EQ(Moved(FETCH_FIRST), -1);
    EXPECT_EQ(Moved(FETCH_NEXT), -1);
    Fill(10);
    m_table->Move(FETCH_FIRST, 0);
    m_table->CloseCursor();
    Fill(10);
    EXPECT_EQ(m_table->GetRowCount(), 10);

    EXPECT_EQ(Moved(FETCH_FIRST), 0);
    EXPECT_EQ(Moved(FETCH_PRIOR), -1);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Moved(FETCH_NEXT), 1);
    EXPECT_EQ(Moved(FETCH_RELATIVE, 5), 6);
    EXPECT_EQ(Moved(FETCH_RELATIVE, -2), 4);
    EXPECT_EQ(Moved(FETCH_RELATIVE, 0), 4);
    EXPECT_EQ(Moved(FETCH_ABSOLUTE, 9), 9);
    EXPECT_EQ(Moved(FETCH_NEXT), -1);
    EXPECT_EQ(Current(), 9);
    EXPECT_EQ(Moved(FETCH_ABSOLUTE, 10), -1);
    EXPECT_EQ(Current(), 9);
    EXPECT_EQ(Moved(FETCH_PRIOR), 8);
    EXPECT_EQ(Moved(FETCH_RELATIVE, 100), -1);
    EXPECT_EQ(Current(), 9);
    EXPECT_EQ(Moved(FETCH_RELATIVE, -100), -1);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Moved(FETCH_RELATIVE, INT64_MIN), -1);
    EXPECT_EQ(Moved(FETCH_LAST), 9);
    EXPECT_EQ(Moved(FETCH_FIRST), 0);

    ExpectKey([&] { m_table->Move(5, 0); }, u"TempTableTraverseDirNotSupported");
    ExpectKey([&] { m_table->Move(7, 0); }, u"TempTableTraverseDirNotSupported");
    ExpectKey([&] { m_table->Move(FETCH_ABSOLUTE, -1); }, u"TempTableTraverseDirNotSupported");
}

TEST_F(IntegerTable, FreshTableStartsAtRowZeroOnNext) {
    Fill(3);
    m_table->CloseCursor();
    ExpectKey([&] { m_table->RetrieveData(0, m_value.get(), 0, -1); }, u"CannotAccessDataWithCursor");
    Fill(3);
    // Appending with makeCurrent leaves the row number one past the new row.
    EXPECT_EQ(m_table->GetCurrentRow(), 3u);
    EXPECT_EQ(Moved(FETCH_FIRST), 0);
    EXPECT_THROW(m_table->RetrieveData(1, m_value.get(), 0, -1), Support::InvalidArgumentException);
    EXPECT_THROW(m_table->WriteData(1, m_value.get(), 0), Support::InvalidArgumentException);
}

TEST_F(IntegerTable, CloseCursorRestartsAndReusesBlocks) {
    Fill(20);
    m_table->CloseCursor();
    EXPECT_EQ(m_table->GetRowCount(), 0);
    const uint64_t used = MemoryManager::GetInstance()->GetUsedBytes();
    Fill(3);
    EXPECT_EQ(MemoryManager::GetInstance()->GetUsedBytes(), used);
    EXPECT_EQ(Moved(FETCH_LAST), 2);
    EXPECT_EQ(m_table->GetResultType(), RESULT_TYPE_ROW_SET);
    EXPECT_TRUE(m_table->HasRowCount());
    EXPECT_EQ(m_table->GetSelectColumns(), m_columns.get());
}

struct LongCase {
    const char* name;
    uint16_t strategy;
    uint64_t rowCap;
};

// Long values of every size around the in-row limit, under a budget and caps small enough that both the
// table and its cache swap.
class LongDataTable : public StorageFixture, public ::testing::WithParamInterface<LongCase> {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        UseBudget(GetParam().strategy, GetParam().strategy == 1 ? 4 << 20 : 64 << 10);
        m_columns = MakeColumns({{kInteger, u"id", 0}, {kLongVarChar, u"text", 0}});
        m_text = TemporaryTableMakeValue(*m_columns->GetColumn(1));
        m_id = TemporaryTableMakeValue(*m_columns->GetColumn(0));
    }
    void TearDown() override {
        m_table.reset();
        StorageFixture::TearDown();
    }

    void MakeTable(bool in_withCache) {
        m_table.reset(new CachingTable(MakeLongDataInfo(*m_columns, in_withCache, GetParam().rowCap),
                                       TemporaryTable::GetMaxInRowLength(), 2, 2048, 1,
                                       AutoPtr<ISwapAssistant>(new CappedSwapAssistant(GetParam().rowCap))));
    }

    static std::string Text(size_t in_length, char in_seed) {
        std::string text(in_length, ' ');
        for (size_t i = 0; i < in_length; ++i) {
            text[i] = static_cast<char>('a' + (i * 7 + static_cast<size_t>(in_seed)) % 26);
        }
        return text;
    }

    bool Write(const std::string& in_text) {
        m_table->AppendRow(true);
        m_text->SetNull(false);
        m_text->SetLength(static_cast<uint32_t>(in_text.size()));
        if (!in_text.empty()) {
            std::memcpy(m_text->GetBuffer(), in_text.data(), in_text.size());
        }
        return m_table->WriteData(1, m_text.get(), 0);
    }

    std::string Read(int64_t in_offset, int64_t in_maxSize, bool& out_more) {
        m_text->SetNull(false);
        out_more = m_table->RetrieveData(1, m_text.get(), in_offset, in_maxSize);
        return std::string(static_cast<const char*>(m_text->GetBuffer()), m_text->GetLength());
    }

    // The whole value as SQLGetData would collect it, 100 bytes at a time.
    std::string ReadInPieces() {
        std::string whole;
        bool more = true;
        while (more) {
            whole += Read(static_cast<int64_t>(whole.size()), 100, more);
        }
        return whole;
    }

    AutoPtr<DSIResultSetColumns> m_columns;
    AutoPtr<SqlData> m_text;
    AutoPtr<SqlData> m_id;
    AutoPtr<CachingTable> m_table;
};

constexpr size_t kLengths[] = {0, 100, 255, 256, 257, 1000, 5000};

TEST_P(LongDataTable, EveryLengthReadsBackWholeAndInPieces) {
    MakeTable(true);
    for (int round = 0; round < 30; ++round) {
        for (size_t length : kLengths) {
            EXPECT_FALSE(Write(Text(length, static_cast<char>(round))));
        }
    }
    ASSERT_TRUE(m_table->Move(FETCH_FIRST, 0));
    for (int round = 0; round < 30; ++round) {
        for (size_t length : kLengths) {
            SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(length));
            const std::string expected = Text(length, static_cast<char>(round));
            bool more = true;
            ASSERT_EQ(Read(0, -1, more), expected);
            EXPECT_FALSE(more);
            EXPECT_FALSE(m_text->IsNull());
            ASSERT_EQ(ReadInPieces(), expected);
            // A read at the very end of the value delivers nothing and nothing more.
            EXPECT_EQ(Read(static_cast<int64_t>(length), -1, more), "");
            EXPECT_FALSE(more);
            m_table->Move(FETCH_NEXT, 0);
        }
    }
}

TEST_P(LongDataTable, WithoutABookmarkTheInRowBytesAreTheValue) {
    MakeTable(false);
    const std::string text = Text(1000, 3);
    // Nothing keeps the rest of the value, so the write reports the cut.
    EXPECT_TRUE(Write(text));
    EXPECT_FALSE(Write(Text(256, 4)));
    ASSERT_TRUE(m_table->Move(FETCH_FIRST, 0));
    bool more = true;
    EXPECT_EQ(Read(0, -1, more), text.substr(0, 256));
    EXPECT_FALSE(m_text->IsNull());
    EXPECT_FALSE(more);
    EXPECT_EQ(ReadInPieces(), text.substr(0, 256));
    m_table->Move(FETCH_NEXT, 0);
    EXPECT_EQ(Read(0, -1, more), Text(256, 4));
}

TEST_P(LongDataTable, NullLongValueStaysNull) {
    MakeTable(true);
    m_table->AppendRow(true);
    m_text->SetNull(true);
    m_table->WriteData(1, m_text.get(), 0);
    m_table->Move(FETCH_FIRST, 0);
    bool more = true;
    Read(0, -1, more);
    EXPECT_TRUE(m_text->IsNull());
    EXPECT_FALSE(more);
}

INSTANTIATE_TEST_SUITE_P(Strategies, LongDataTable,
                         ::testing::Values(LongCase{"InMemory", 1, 0}, LongCase{"SwapCapped", 2, 2},
                                           LongCase{"SwapWhenRefused", 3, 0}),
                         [](const ::testing::TestParamInfo<LongCase>& in_info) {
                             return in_info.param.name;
                         });

}  // namespace
}  // namespace Orvex::DSI
