#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTable.h"
#include "Support/orvex_wstring.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/TemporaryTable/SortedTableTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectError;
using Testing::RowCodec;
using Testing::TestRow;

// Reads a filled temporary table forward from its first row, as a data source's result would. It may
// describe its columns otherwise than the table holds them (reported), as catalog sources whose values
// outgrow the declared sizes do, and raise a cancel flag once a number of rows was read.
class ForwardSource : public DSI::IResult {
public:
    explicit ForwardSource(Support::AutoPtr<ETTemporaryTable> table, DSI::IColumns* reported = nullptr,
                           SECancelFlag* cancelAfter = nullptr, int64_t rowsBeforeCancel = 0)
        : m_table(std::move(table)),
          m_reported(reported),
          m_cancelFlag(cancelAfter),
          m_rowsBeforeCancel(rowsBeforeCancel) {}

    void CloseCursor() override { m_table->CloseCursor(); }
    void SetDataNeeded(uint16_t column, bool isNeeded) override { m_table->SetDataNeeded(column, isNeeded); }
    bool GetDataNeeded(uint16_t column) override { return m_table->GetDataNeeded(column); }
    bool RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override {
        return m_table->RetrieveData(column, io_data, offset, maxSize);
    }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override {
        return m_reported != nullptr ? m_reported : m_table->GetSelectColumns();
    }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override {
        const bool first = !m_started;
        m_started = true;
        if (m_cancelFlag != nullptr && m_rowsRead++ == m_rowsBeforeCancel) {
            m_cancelFlag->store(true);
        }
        return m_table->Move(first ? DSI::FETCH_FIRST : DSI::FETCH_NEXT, 1);
    }

private:
    Support::AutoPtr<ETTemporaryTable> m_table;
    DSI::IColumns* m_reported;
    SECancelFlag* m_cancelFlag;
    int64_t m_rowsBeforeCancel;
    int64_t m_rowsRead = 0;
    bool m_started = false;
};

class DSIExtSortedResultSetTest : public DSI::Testing::StorageFixture {
protected:
    DSIExtSortedResultSetTest() : m_columns(Testing::TestColumns()), m_codec(*m_columns) {}

    // A plain temporary table holding the rows in the given order stands for the data source.
    Support::AutoPtr<DSI::IResult> Source(const std::vector<TestRow>& rows) {
        return Support::AutoPtr<DSI::IResult>(new ForwardSource(Table(*m_columns, rows)));
    }

    Support::AutoPtr<ETTemporaryTable> Table(DSI::IColumns& columns, const std::vector<TestRow>& rows) {
        Support::AutoPtr<ETTemporaryTable> table(new ETTemporaryTable(
            Support::AutoPtr<ETTemporaryTableInfo>(new ETTemporaryTableInfo(&columns, nullptr, false)),
            nullptr, 2, 4096, 1, Support::AutoPtr<DSI::ISwapAssistant>(new ETMSSwapAssistant(0))));
        for (const TestRow& row : rows) {
            m_codec.Append(*table, row);
        }
        return table;
    }

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    RowCodec m_codec;
};

TEST_F(DSIExtSortedResultSetTest, ServesTheSourceRowsInKeyOrderFromTheFirstMove) {
    Support::AutoPtr<DSI::IResult> source =
        Source({{2, "b", 1.0}, {1, "z", {}}, {2, "a", {}}, {{}, "n", 3.0}});
    DSIExtSortedResultSet sorted(source, {{0, 1}, {1, 1}}, nullptr, 1);
    EXPECT_EQ(source, nullptr);
    EXPECT_TRUE(sorted.HasRowCount());
    EXPECT_EQ(sorted.GetRowCount(), 4);
    // A first request for "next" still lands on the first row.
    EXPECT_EQ(m_codec.ReadAll(sorted, DSI::FETCH_NEXT),
              (std::vector<std::string>{"-|n|3", "1|z|-", "2|a|-", "2|b|1"}));
    Support::orvex_wstring name;
    sorted.GetSelectColumns()->GetColumn(1)->GetName(name);
    EXPECT_EQ(Testing::Utf8(name), "t");
    sorted.CloseCursor();
    EXPECT_FALSE(sorted.Move(DSI::FETCH_NEXT, 1));
}

TEST_F(DSIExtSortedResultSetTest, EmptySourcesAndBadArgumentsAreHandled) {
    Support::AutoPtr<DSI::IResult> empty = Source({});
    DSIExtSortedResultSet sorted(empty, {{0, 0}}, nullptr, 0);
    EXPECT_EQ(sorted.GetRowCount(), 0);
    EXPECT_FALSE(sorted.Move(DSI::FETCH_NEXT, 1));
    sorted.SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
    ExpectError<DSI::DSIException>([&] { sorted.SetCursorType(2); }, "CursorTypeNotSupported", {"2"});

    Support::AutoPtr<DSI::IResult> none;
    ExpectError<SEInvalidArgumentException>(
        [&] {
            DSIExtSortedResultSet bad(none, {{0, 1}}, nullptr, 0);
        },
        "InvalidArgument", {"DSIExtSortedResultSet", "39"});
    // A refused NULL collation still takes the source over and frees it.
    Support::AutoPtr<DSI::IResult> source = Source({{1, "a", {}}});
    ExpectError<SEInvalidArgumentException>(
        [&] {
            DSIExtSortedResultSet bad(source, {{0, 1}}, nullptr, 3);
        },
        "InvalidArgument");
    EXPECT_EQ(source, nullptr);
}

// The source holds up to 300 characters in a column it describes as VARCHAR(40), or as LONGVARCHAR
// (which a row of a temporary table keeps only the start of): each value is stored and served whole,
// the long ones sorting among the short as their text says.
TEST_F(DSIExtSortedResultSetTest, ValuesLongerThanTheirDeclaredSizeStayWhole) {
    Support::AutoPtr<DSI::DSIResultSetColumns> holding =
        DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"k", 0},
                                   {DSI::Testing::kVarChar, u"t", 400},
                                   {DSI::Testing::kDouble, u"d", 0}});
    Support::AutoPtr<DSI::DSIResultSetColumns> longText = DSI::Testing::MakeColumns(
        {{DSI::Testing::kInteger, u"k", 0}, {-1, u"t", 0}, {DSI::Testing::kDouble, u"d", 0}});
    const std::string longest(300, 'y');
    const std::string longer = "b" + std::string(80, 'x');
    for (DSI::IColumns* reported :
         {static_cast<DSI::IColumns*>(m_columns.get()), static_cast<DSI::IColumns*>(longText.get())}) {
        SCOPED_TRACE(reported == m_columns.get() ? "VARCHAR(40)" : "LONGVARCHAR");
        Support::AutoPtr<DSI::IResult> source(new ForwardSource(
            Table(*holding, {{1, longest, {}}, {2, "a", {}}, {3, longer, {}}, {4, "", {}}}), reported));
        DSIExtSortedResultSet sorted(source, {{1, 1}}, nullptr, 1);
        EXPECT_EQ(m_codec.ReadAll(sorted, DSI::FETCH_NEXT),
                  (std::vector<std::string>{"4||-", "2|a|-", "3|" + longer + "|-", "1|" + longest + "|-"}));
    }
}

// A cancel raised while the source is read (as SQLCancel does from another thread) ends the
// construction with HY008; the source is freed and no swap file stays behind.
TEST_F(DSIExtSortedResultSetTest, CancelWhileReadingFailsWithOperationCanceled) {
    for (int64_t rowsBeforeCancel : {0, 300, 999}) {
        SCOPED_TRACE(rowsBeforeCancel);
        std::vector<TestRow> rows;
        for (int32_t i = 0; i < 1000; ++i) {
            rows.push_back({1000 - i, "row", {}});
        }
        SECancelFlag flag{false};
        Support::AutoPtr<DSI::IResult> source(
            new ForwardSource(Table(*m_columns, rows), nullptr, &flag, rowsBeforeCancel));
        ExpectError<Support::ErrorException>(
            [&] {
                DSIExtSortedResultSet sorted(source, {{0, 1}}, nullptr, 1, &flag);
            },
            "OperationCanceled");
        EXPECT_EQ(source, nullptr);
        EXPECT_TRUE(SwapFiles().empty());
    }
    // Without a raised flag the same rows sort.
    SECancelFlag quiet{false};
    Support::AutoPtr<DSI::IResult> source = Source({{2, "b", {}}, {1, "a", {}}});
    DSIExtSortedResultSet sorted(source, {{0, 1}}, nullptr, 1, &quiet);
    EXPECT_EQ(m_codec.ReadAll(sorted, DSI::FETCH_NEXT), (std::vector<std::string>{"1|a|-", "2|b|-"}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
