// The engine-backed test store's tables at the data engine's level: lifecycle, rows written and read
// back, bookmarks, deletes during a pass, rewrites in place, and rows that outgrow the memory budget.
#include "EngineTestStore/EngineTable.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "tests/EngineTestStore/Tests/EngineStoreSession.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using DSI::Testing::kInteger;
using DSI::Testing::kVarChar;
using SQLEngine::DSIExtResultSet;

// Cells of one open table, written and read as the engine's statements do.
class TableCells {
public:
    explicit TableCells(DSIExtResultSet& table) : m_table(table) {
        for (uint16_t i = 0; i < table.GetSelectColumns()->GetColumnCount(); ++i) {
            m_cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
                table.GetSelectColumns()->GetColumn(i)->GetMetadata()));
        }
    }

    bool WriteInteger(uint16_t column, int32_t value) {
        Support::SqlData& cell = *m_cells[column];
        cell.SetNull(false);
        std::memcpy(cell.GetBuffer(), &value, sizeof(value));
        return m_table.WriteData(column, &cell, 0, false);
    }
    bool WriteText(uint16_t column, const std::string& value, int64_t offset = 0) {
        Support::SqlData& cell = *m_cells[column];
        cell.SetNull(false);
        cell.SetLength(static_cast<uint32_t>(value.size()));
        if (!value.empty()) {
            std::memcpy(cell.GetBuffer(), value.data(), value.size());
        }
        return m_table.WriteData(column, &cell, offset, false);
    }
    // Appends (i, text) as INSERT does.
    void Insert(int32_t i, const std::string& text) {
        m_table.AppendRow();
        WriteInteger(0, i);
        WriteText(1, text);
        m_table.OnFinishRowUpdate();
    }
    // "NULL" for a NULL cell.
    std::string Read(uint16_t column) {
        Support::SqlData& cell = *m_cells[column];
        m_table.RetrieveData(column, &cell, 0, -1);
        if (cell.IsNull()) {
            return "NULL";
        }
        if (column == 0) {
            int32_t value = 0;
            std::memcpy(&value, cell.GetBuffer(), sizeof(value));
            return std::to_string(value);
        }
        return std::string(static_cast<const char*>(cell.GetBuffer()), cell.GetLength());
    }
    // Every row of a pass from the start, "i:text" each.
    std::vector<std::string> Pass() {
        m_table.Reset();
        std::vector<std::string> rows;
        while (m_table.Move(DSI::FETCH_NEXT, 1)) {
            rows.push_back(Read(0) + ":" + Read(1));
        }
        return rows;
    }

private:
    DSIExtResultSet& m_table;
    std::vector<Support::AutoPtr<Support::SqlData>> m_cells;
};

class EngineTableTest : public EngineStoreSession {
protected:
    void SetUp() override {
        EngineStoreSession::SetUp();
        Connect();
        CreateTable(u"people", {{kInteger, u"ID", 0}, {kVarChar, u"NAME", 100}});
    }
};

TEST_F(EngineTableTest, TablesAreCreatedFoundAndDroppedByNameInAnyCase) {
    EXPECT_TRUE(m_engine->DoesTableExist(Support::orvex_wstring(), Support::orvex_wstring(),
                                         Support::orvex_wstring(u"PEOPLE")));
    EXPECT_EQ(ThrownStateOrKey([&] { CreateTable(u"People", {{kInteger, u"X", 0}}); }), "42S01");
    EXPECT_FALSE(Open(u"nobody"));

    Support::SharedPtr<DSIExtResultSet> table = Open(u"people", 1);
    ASSERT_TRUE(table);
    Support::orvex_wstring name;
    table->GetTableName(name);
    EXPECT_EQ(name, Support::orvex_wstring(u"people"));
    DSI::IColumns& columns = *table->GetSelectColumns();
    ASSERT_EQ(columns.GetColumnCount(), 2);
    Support::orvex_wstring column;
    columns.GetColumn(1)->GetName(column);
    EXPECT_EQ(column, Support::orvex_wstring(u"NAME"));
    EXPECT_EQ(columns.GetColumn(1)->GetColumnSize(), 100u);

    // Another statement of the connection sees the table; an open made before a drop refuses the rows,
    // which no table holds any more.
    TableCells(*table).Insert(1, "kept");
    NewStatement();
    EXPECT_TRUE(Open(u"people"));
    m_engine->DropTable(Support::orvex_wstring(), Support::orvex_wstring(),
                        Support::orvex_wstring(u"PEOPLE"));
    EXPECT_FALSE(m_engine->DoesTableExist(Support::orvex_wstring(), Support::orvex_wstring(),
                                          Support::orvex_wstring(u"people")));
    EXPECT_EQ(ThrownStateOrKey([&] {
                  m_engine->DropTable(Support::orvex_wstring(), Support::orvex_wstring(),
                                      Support::orvex_wstring(u"people"));
              }),
              "42S02");
    EXPECT_EQ(ThrownStateOrKey([&] { TableCells(*table).Pass(); }), "42S02");
    EXPECT_EQ(ThrownStateOrKey([&] { table->AppendRow(); }), "42S02");
}

// Values written whole, in pieces, as NULL, as the default and empty read back as written; a value
// longer than its column is cut and says so.
TEST_F(EngineTableTest, RowsReadBackAsWritten) {
    Support::SharedPtr<DSIExtResultSet> table = Open(u"people", 1);
    TableCells cells(*table);
    cells.Insert(1, "Ada");
    table->AppendRow();
    cells.WriteInteger(0, INT32_MIN);
    cells.WriteText(1, "Brahma");
    cells.WriteText(1, "gupta", 6);
    table->AppendRow();
    table->WriteData(0, nullptr, 0, true);
    table->WriteData(1, nullptr, 0, true);
    cells.Insert(INT32_MAX, "");
    table->AppendRow();
    cells.WriteInteger(0, 5);
    EXPECT_TRUE(cells.WriteText(1, std::string(101, 'x')));

    EXPECT_EQ(cells.Pass(), (std::vector<std::string>{"1:Ada", "-2147483648:Brahmagupta", "NULL:NULL",
                                                      "2147483647:", "5:" + std::string(100, 'x')}));
    EXPECT_EQ(table->GetRowCount(), 5);
    table->CloseCursor();
    EXPECT_EQ(ThrownStateOrKey([&] { cells.Read(0); }), "CannotAccessDataWithCursor");
}

// DELETE and UPDATE change the row they stand on and move on with a plain next: the cursor stays
// placed, bookmarks keep naming their rows, and a second open sees the changes.
TEST_F(EngineTableTest, DeletesAndRewritesKeepTheCursorPlaced) {
    Support::SharedPtr<DSIExtResultSet> table = Open(u"people", 1);
    TableCells cells(*table);
    for (int32_t i = 0; i < 10; ++i) {
        cells.Insert(i, "v" + std::to_string(i));
    }
    ASSERT_EQ(table->GetBookmarkSize(), 8);
    std::vector<uint64_t> bookmarks;
    table->Reset();
    std::vector<std::string> seen;
    while (table->Move(DSI::FETCH_NEXT, 1)) {
        uint64_t bookmark = 0;
        table->GetBookmark(&bookmark);
        bookmarks.push_back(bookmark);
        const int32_t id = std::stoi(cells.Read(0));
        seen.push_back(cells.Read(0));
        if (id % 3 == 0) {
            table->DeleteRow();
        } else if (id % 3 == 1) {
            table->OnStartRowUpdate();
            cells.WriteText(1, "new");
            cells.WriteText(1, "er", 3);
            table->OnFinishRowUpdate();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    Support::SharedPtr<DSIExtResultSet> reader = Open(u"people");
    TableCells readerCells(*reader);
    EXPECT_EQ(readerCells.Pass(),
              (std::vector<std::string>{"1:newer", "2:v2", "4:newer", "5:v5", "7:newer", "8:v8"}));
    EXPECT_EQ(reader->GetRowCount(), 6);

    // A deleted row's bookmark is refused and the cursor stays; the others reach their rows.
    ASSERT_TRUE(reader->GotoBookmark(&bookmarks[5]));
    EXPECT_FALSE(reader->GotoBookmark(&bookmarks[6]));
    EXPECT_EQ(readerCells.Read(0), "5");
    ASSERT_TRUE(reader->GotoBookmark(&bookmarks[8]));
    EXPECT_EQ(readerCells.Read(1), "v8");
    const uint64_t pastTheEnd = 10;
    EXPECT_FALSE(reader->GotoBookmark(&pastTheEnd));
}

// A table larger than the budget lets blocks go to its swap file and reads every row back, deletes and
// rewrites of swapped rows included.
TEST_F(EngineTableTest, RowsBeyondTheBudgetSwapAndReadBack) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 256 * 1024);
    CreateTable(u"big", {{kInteger, u"ID", 0}, {kVarChar, u"NAME", 100}});
    Support::SharedPtr<DSIExtResultSet> table = Open(u"big", 1);
    TableCells cells(*table);
    constexpr int32_t kRows = 20000;
    std::vector<std::string> expected;
    // A second open reads earlier, swapped-out rows while the first keeps appending.
    Support::SharedPtr<DSIExtResultSet> reader = Open(u"big");
    TableCells readerCells(*reader);
    for (int32_t i = 0; i < kRows; ++i) {
        cells.Insert(i, "row " + std::to_string(i));
        if (i % 997 == 996) {
            const uint64_t earlier = static_cast<uint64_t>(i / 3);
            ASSERT_TRUE(reader->GotoBookmark(&earlier));
            EXPECT_EQ(readerCells.Read(1), "row " + std::to_string(earlier));
        }
    }
    EXPECT_FALSE(SwapFiles().empty());

    table->Reset();
    while (table->Move(DSI::FETCH_NEXT, 1)) {
        const int32_t id = std::stoi(cells.Read(0));
        if (id % 2 == 0) {
            table->DeleteRow();
        } else {
            cells.WriteText(1, "odd " + std::to_string(id));
            expected.push_back(std::to_string(id) + ":odd " + std::to_string(id));
        }
    }
    EXPECT_EQ(TableCells(*Open(u"big")).Pass(), expected);
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
