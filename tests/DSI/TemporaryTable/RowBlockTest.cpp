#include "DSI/TemporaryTable/RowBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DSI/ColumnBuilder.h"
#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowLayout.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::DSI {
namespace {

using Support::AutoPtr;
using Support::SqlData;
using namespace Testing;

AutoPtr<SqlData> RowBlockMakeValue(IColumn& in_column) {
    return Support::SqlDataFactory::GetInstance().CreateNewSqlData(in_column.GetMetadata());
}

void ExpectThrowsKey(const std::function<void()>& in_call, const char16_t* in_key) {
    try {
        in_call();
        ADD_FAILURE() << "no exception";
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetMessageKeyOrText(), Support::orvex_wstring(in_key));
    }
}

TEST(RowLayout, BlockSizeIsCutToWholeRows) {
    AutoPtr<DSIResultSetColumns> columns = MakeColumns({{kInteger, u"i", 0}});
    const RowLayout layout(*columns, nullptr, 256, 65536);
    EXPECT_EQ(layout.m_rowSize, 8u);
    EXPECT_EQ(layout.m_rowsPerBlock, 4096u);
    EXPECT_EQ(layout.m_tableBytes, 32768u);
    EXPECT_EQ(layout.m_blockBytes, 65536u);

    const RowLayout tiny(*columns, nullptr, 256, 4);
    EXPECT_EQ(tiny.m_rowsPerBlock, 1u);
    EXPECT_EQ(tiny.m_blockBytes, 16u);
}

// Every fixed cell must hold exactly the value structure of its type: a smaller cell would cut values,
// a larger one would write past them.
TEST(RowLayout, CellSizesFollowTheColumnTypes) {
    // Wide cells take their width from the wide encoding the driver installs (UTF-16 here).
    const Support::EncodingType wide = Support::orvex_wstring::GetDatabaseWCharEncoding();
    Support::orvex_wstring::SetDatabaseWCharEncoding(Support::ENC_UTF16_LE);
    struct Case {
        ColumnSpec spec;
        uint32_t size;
        bool isVariable;
    };
    const Case cases[] = {
        // A character column has room for its length in characters of the longest encoding.
        {{kVarChar, u"VARCHAR(10)", 10}, 8 + 40, true},
        {{kWVarChar, u"WVARCHAR(10)", 10}, 8 + 40, true},
        {{kBinary, u"BINARY(16)", 16}, 24, true},
        {{kLongVarChar, u"LONGVARCHAR", 0}, 8 + 256, true},
        {{kLongVarBinary, u"LONGVARBINARY", 0}, 8 + 256, true},
        {{kInteger, u"INTEGER", 0}, 8, false},
        {{kSmallInt, u"SMALLINT", 0}, 6, false},
        {{kBigInt, u"BIGINT", 0}, 12, false},
        {{kDouble, u"DOUBLE", 0}, 12, false},
        {{kNumeric, u"NUMERIC", 0}, 42, false},
        {{kGuid, u"GUID", 0}, 24, false},
        {{kTypeDate, u"DATE", 0}, 10, false},
        {{kTypeTime, u"TIME", 0}, 16, false},
        {{kTypeTimestamp, u"TIMESTAMP", 0}, 20, false},
        {{kIntervalDayToSecond, u"INTERVAL DAY TO SECOND", 0}, 28, false},
    };
    for (const Case& c : cases) {
        const std::u16string name(c.spec.name);
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        AutoPtr<DSIResultSetColumn> column = MakeColumn(c.spec.sqlType, c.spec.name, c.spec.length);
        const CellLayout cell = RowLayout::MeasureCell(*column, 256);
        EXPECT_EQ(cell.m_size, c.size);
        EXPECT_EQ(cell.m_isVariable, c.isVariable);
        if (!c.isVariable) {
            EXPECT_EQ(cell.m_size - 4, RowBlockMakeValue(*column)->GetLength());
        }
    }
    Support::orvex_wstring::SetDatabaseWCharEncoding(wide);
}

class VarCharRow : public ::testing::Test {
protected:
    VarCharRow()
        : m_columns(MakeColumns({{kVarChar, u"v", 10}, {kInteger, u"i", 0}})),
          m_layout(*m_columns, nullptr, 256, 1024),
          m_block(0, &m_layout),
          m_text(RowBlockMakeValue(*m_columns->GetColumn(0))),
          m_number(RowBlockMakeValue(*m_columns->GetColumn(1))) {
        m_block.AddRow(0);
    }

    std::string ReadText(int64_t in_offset, int64_t in_maxSize, bool& out_more) {
        m_text->SetNull(false);
        out_more = m_block.ReadCell(0, m_text.get(), in_offset, in_maxSize);
        return std::string(static_cast<const char*>(m_text->GetBuffer()), m_text->GetLength());
    }

    AutoPtr<DSIResultSetColumns> m_columns;
    RowLayout m_layout;
    RowBlock m_block;
    AutoPtr<SqlData> m_text;
    AutoPtr<SqlData> m_number;
};

TEST_F(VarCharRow, VariableCellKeepsItsCapacityAndReadsInPieces) {
    // Ten UTF-8 characters take up to 40 bytes.
    EXPECT_EQ(m_layout.m_cells[0].m_size, 48u);
    EXPECT_EQ(m_layout.m_cells[1].m_offset, 48u);
    const std::string bytes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRS";
    EXPECT_TRUE(m_block.WriteCellData(0, bytes.data(), 45, 0));
    bool more = false;
    EXPECT_EQ(ReadText(0, -1, more), bytes.substr(0, 40));
    EXPECT_FALSE(more);
    EXPECT_EQ(ReadText(0, 4, more), "abcd");
    EXPECT_TRUE(more);
    EXPECT_EQ(ReadText(38, 4, more), "MN");
    EXPECT_FALSE(more);
    EXPECT_EQ(ReadText(40, -1, more), "");
    EXPECT_FALSE(more);
    ExpectThrowsKey([&] { ReadText(41, -1, more); }, u"SwapInvalidOffset");
    ExpectThrowsKey([&] { m_block.WriteCellData(0, "x", 1, 41); }, u"SwapInvalidOffset");
    ExpectThrowsKey([&] { m_block.WriteCellData(0, "x", 1, -1); }, u"SwapInvalidOffset");
    ExpectThrowsKey([&] { m_block.WriteCellData(2, "x", 1, 0); }, u"SwapInvalidColumnNum");
}

TEST_F(VarCharRow, NullsAndEmptyValues) {
    // A row never written reads as NULL in every cell.
    m_number->SetNull(false);
    m_block.ReadCell(1, m_number.get(), 0, -1);
    EXPECT_TRUE(m_number->IsNull());
    bool more = false;
    ReadText(0, -1, more);
    EXPECT_TRUE(m_text->IsNull());

    m_text->SetNull(false);
    m_text->SetLength(0);
    EXPECT_FALSE(m_block.WriteCell(0, m_text.get(), 0));
    EXPECT_EQ(ReadText(0, -1, more), "");
    EXPECT_FALSE(m_text->IsNull());

    m_text->SetNull(true);
    m_block.WriteCell(0, m_text.get(), 0);
    ReadText(0, -1, more);
    EXPECT_TRUE(m_text->IsNull());
}

TEST_F(VarCharRow, FixedCellTakesNoMoreThanItsValue) {
    const int64_t big[2] = {0x0102030405060708, -1};
    m_block.WriteCellData(1, big, sizeof(big), 0);
    int32_t expected;
    std::memcpy(&expected, big, sizeof(expected));
    m_number->SetNull(false);
    EXPECT_FALSE(m_block.ReadCell(1, m_number.get(), 0, -1));
    EXPECT_EQ(*static_cast<int32_t*>(m_number->GetBuffer()), expected);
    bool more = false;
    ReadText(0, -1, more);
    EXPECT_TRUE(m_text->IsNull());
}

TEST_F(VarCharRow, RowsFollowOneAnotherAndLoadFromBytes) {
    EXPECT_FALSE(m_block.AddRow(5));
    EXPECT_TRUE(m_block.AddRow(1));
    EXPECT_TRUE(m_block.SeekRow(1));
    EXPECT_FALSE(m_block.SeekRow(2));
    EXPECT_EQ(m_block.GetUsedBytes(), m_layout.m_tableBytes + 2 * m_layout.m_rowSize);
    EXPECT_FALSE(m_block.LoadFromBytes(0, m_layout.m_tableBytes));
    EXPECT_FALSE(m_block.LoadFromBytes(0, m_layout.m_tableBytes + 3));
    EXPECT_TRUE(m_block.LoadFromBytes(3, m_layout.m_tableBytes + 2 * m_layout.m_rowSize));
    EXPECT_EQ(m_block.m_firstRow, 3 * m_layout.m_rowsPerBlock);
    EXPECT_EQ(m_block.m_rowCount, 2u);
}

}  // namespace
}  // namespace Orvex::DSI
