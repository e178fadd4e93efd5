// INSERT, INSERT DEFAULT VALUES, UPDATE and DELETE over a writable in-memory table.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/ETree/Statement/ETColumnWriter.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::MakeMemoryTable;
using Testing::MemoryTable;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedTextCell;
using Testing::ThrownKey;
using Write = MemoryTable::Write;

const std::string kTruncationKey = SESqlError::GetMessageKeyOf(SESqlErrorId::RightDataTruncation);

// The description a statement gets of its target: a copy of the table's columns.
AutoPtr<DSI::IColumns> DescribeColumns(std::vector<Testing::MemoryColumn> columns) {
    AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
    for (const Testing::MemoryColumn& column : columns) {
        set->AddColumn(DSI::Testing::MakeColumn(column.sqlType, column.name, column.length));
    }
    return set;
}

// Row source cells whose position is listed read as the keyword DEFAULT; a hook runs at every move.
class DmlSourceRows : public ScriptedRows {
public:
    DmlSourceRows(uint16_t columnCount, std::vector<std::vector<ScriptedCell>> rows)
        : ScriptedRows(columnCount, std::move(rows)) {}

    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        for (const std::pair<int64_t, uint16_t>& cell : m_defaults) {
            if (cell.first == m_position && cell.second == column) {
                request.SetDefault(true);
                return false;
            }
        }
        return ScriptedRows::RetrieveData(column, request);
    }

    std::vector<std::pair<int64_t, uint16_t>> m_defaults;
    std::function<void(int64_t)> m_onMove;

protected:
    bool DoMove(ETMoveRequest&) override {
        if (m_onMove) {
            m_onMove(m_position + 1);
        }
        return ++m_position < static_cast<int64_t>(m_rows.size());
    }
};

// The keyword DEFAULT as a SET value.
class DmlDefaultValue : public Testing::ScriptedValue {
public:
    bool RetrieveData(ETDataRequest& request) override {
        request.SetDefault(true);
        return false;
    }
};

// A condition computed from the target's current row.
class DmlRowCondition : public ETBooleanExpr {
public:
    explicit DmlRowCondition(std::function<ETBoolean()> test) : m_test(std::move(test)) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"DmlRowCondition"; }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    ETBoolean Evaluate() override { return m_test(); }

    std::function<ETBoolean()> m_test;
    bool m_open = false;
};

const std::vector<Testing::MemoryColumn> kThreeColumns{{u"a"}, {u"b", DSI::Testing::kVarChar, 3}, {u"c"}};

struct InsertRun {
    SharedPtr<MemoryTable> table = MakeMemoryTable(u"t", kThreeColumns);
    DmlSourceRows* source = nullptr;
    AutoPtr<ETInsert> insert;
};

// INSERT INTO t [(listed...)] over the source rows.
InsertRun MakeInsert(std::vector<uint16_t> listed, uint16_t sourceColumns,
                     std::vector<std::vector<ScriptedCell>> rows, const SECancelFlag* cancel = nullptr) {
    InsertRun run;
    AutoPtr<ETTable> target(new ETTable(run.table, false));
    AutoPtr<ETValueList> columns(new ETValueList());
    for (uint16_t column : listed) {
        columns->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(target.get(), column)));
    }
    run.source = new DmlSourceRows(sourceColumns, std::move(rows));
    run.insert.reset(new ETInsert(std::move(target), DescribeColumns(kThreeColumns), std::move(columns),
                                  AutoPtr<ETRelationalExpr>(run.source), cancel));
    return run;
}

TEST(ETInsert, WritesEveryColumnInTableOrderGivingUnlistedOnesTheirDefault) {
    InsertRun run = MakeInsert({2, 1}, 2, {{CellOf(5), ScriptedTextCell("x")}, {CellOf(6), std::nullopt}});
    run.table->m_defaults[0] = CellOf(-1);
    run.insert->Execute();
    EXPECT_EQ(run.insert->GetRowCount(), 2);
    EXPECT_EQ(run.table->m_rows,
              (std::vector<MemoryTable::Row>{{CellOf(-1), ScriptedTextCell("x"), CellOf(5)},
                                             {CellOf(-1), std::nullopt, CellOf(6)}}));
    EXPECT_EQ(run.table->m_writes.front(), (std::vector<Write>{{0, 0, true, std::nullopt},
                                                               {1, 0, false, ScriptedTextCell("x")},
                                                               {2, 0, false, CellOf(5)}}));
    EXPECT_EQ(run.table->m_finishedRows, 2);
    EXPECT_FALSE(run.source->IsOpen());
}

TEST(ETInsert, WithoutAColumnListSourceColumnsGoInOrderAndDefaultEntriesAreDefaultWrites) {
    InsertRun run = MakeInsert({}, 3, {{CellOf(1), ScriptedTextCell("ab"), CellOf(3)}});
    run.source->m_defaults = {{0, 2}};
    run.table->m_defaults[2] = CellOf(42);
    run.insert->Execute();
    EXPECT_EQ(run.table->m_rows,
              (std::vector<MemoryTable::Row>{{CellOf(1), ScriptedTextCell("ab"), CellOf(42)}}));
    EXPECT_EQ(run.table->m_writes.front().back(), (Write{2, 0, true, std::nullopt}));
}

TEST(ETInsert, ACutValueFailsWithItsSourceColumnRemovesItsRowAndClosesWhatItOpened) {
    InsertRun run = MakeInsert({1}, 1, {{ScriptedTextCell("ok")}, {ScriptedTextCell("toolong")}});
    try {
        run.insert->Execute();
        ADD_FAILURE() << "no truncation";
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), kTruncationKey);
        EXPECT_EQ(e.GetRowNumber(), -1);
        EXPECT_EQ(e.GetColumnNumber(), 1);
    }
    EXPECT_EQ(run.insert->GetRowCount(), 1);
    EXPECT_FALSE(run.source->IsOpen());
    EXPECT_EQ(run.table->m_closes, 1);
    // The failed row is taken out again: only the row written whole stays.
    EXPECT_EQ(run.table->m_rows.size(), 1u);
    EXPECT_EQ(run.table->m_deletes, 1);
    // A second run starts afresh from the first source row.
    run.source->m_rows.pop_back();
    run.insert->Execute();
    EXPECT_EQ(run.insert->GetRowCount(), 1);
}

TEST(ETInsert, CancellingStopsBeforeTheNextRowAndKeepsTheRowsWritten) {
    SECancelFlag cancel{false};
    InsertRun run = MakeInsert({}, 1, {{CellOf(1)}, {CellOf(2)}, {CellOf(3)}}, &cancel);
    run.source->m_onMove = [&](int64_t row) { cancel.store(row == 1); };
    EXPECT_EQ(ThrownKey([&] { run.insert->Execute(); }), "OperationCanceled");
    EXPECT_EQ(run.table->m_rows.size(), 2u);
    EXPECT_EQ(run.insert->GetRowCount(), 2);
    EXPECT_FALSE(run.source->IsOpen());
}

TEST(ETInsert, RefusesAColumnListThatIsNotColumnsAndAnswersItsChildren) {
    EXPECT_EQ(ThrownKey([] { MakeInsert({0}, 2, {}); }), "InvalidArgument");
    InsertRun run = MakeInsert({}, 1, {});
    EXPECT_EQ(run.insert->GetNodeType(), 78);
    EXPECT_EQ(run.insert->GetNumChildren(), 3u);
    EXPECT_EQ(run.insert->GetChild(1), run.source);
    EXPECT_EQ(ThrownKey([&] { run.insert->GetChild(3); }), "InvalidArgument");
    EXPECT_EQ(run.insert->GetAsRowCountStatement(), run.insert.get());
    EXPECT_EQ(run.insert->GetRowCount(), -1);
}

TEST(ETColumnWriter, ALongValueGoesInPiecesAtIncreasingOffsets) {
    SharedPtr<MemoryTable> table = MakeMemoryTable(u"t", {{u"text", DSI::Testing::kVarChar}});
    ETTable target(table, false);
    table->AppendRow();
    ETDataRequest request = Testing::MakeRequest(DSI::Testing::kVarChar, false, 100);
    request.SetMaxSize(4);
    const std::string value = "0123456789";
    WriteColumnValue(
        target, 0, request,
        [&](ETDataRequest& r) {
            return DSI::CopyCharStringToSqlData(value, r.GetSqlData(), r.GetOffset(), r.GetMaxSize());
        },
        -1, 1);
    EXPECT_EQ(table->m_writes.back(), (std::vector<Write>{{0, 0, false, ScriptedTextCell("0123")},
                                                          {0, 4, false, ScriptedTextCell("4567")},
                                                          {0, 8, false, ScriptedTextCell("89")}}));
    EXPECT_EQ(table->m_rows.back().front(), ScriptedTextCell(value));
}

TEST(ETInsertDefaults, WritesOneRowOfDefaults) {
    SharedPtr<MemoryTable> table = MakeMemoryTable(u"t", kThreeColumns);
    ETInsertDefaults insert(AutoPtr<ETTable>(new ETTable(table, false)));
    EXPECT_EQ(insert.GetRowCount(), -1);
    insert.Execute();
    EXPECT_EQ(insert.GetRowCount(), 1);
    EXPECT_EQ(table->m_writes.back(),
              (std::vector<Write>{
                  {0, 0, true, std::nullopt}, {1, 0, true, std::nullopt}, {2, 0, true, std::nullopt}}));
    EXPECT_EQ(table->m_finishedRows, 1);
    EXPECT_EQ(insert.GetNodeType(), 79);
}

TEST(ETInsertDefaults, ARefusedDefaultRemovesTheRowAgain) {
    SharedPtr<MemoryTable> table = MakeMemoryTable(u"t", kThreeColumns);
    table->m_columnWithoutDefault = 2;
    ETInsertDefaults insert(AutoPtr<ETTable>(new ETTable(table, false)));
    EXPECT_THROW(insert.Execute(), std::runtime_error);
    EXPECT_TRUE(table->m_rows.empty());
    EXPECT_EQ(table->m_deletes, 1);
    EXPECT_EQ(table->m_finishedRows, 0);
    EXPECT_EQ(table->m_closes, 1);
}

// Rows (a, b) of INTEGER: 1..4 with b = 10 * a, and a NULL a in the middle.
SharedPtr<MemoryTable> NumberedRows() {
    return MakeMemoryTable(u"t", {{u"a"}, {u"b"}},
                           {{CellOf(1), CellOf(10)},
                            {CellOf(2), CellOf(20)},
                            {std::nullopt, CellOf(0)},
                            {CellOf(3), CellOf(30)},
                            {CellOf(4), CellOf(40)}});
}

// a is even: true; a odd: false; a NULL: unknown.
std::function<ETBoolean()> EvenA(ETTable* target) {
    return [target] {
        std::optional<int32_t> a = Testing::ReadInt(*target, 0);
        return !a ? ET_UNKNOWN : (*a % 2 == 0 ? ET_TRUE : ET_FALSE);
    };
}

TEST(ETSearchedDelete, DeletesOnlyRowsWhoseConditionIsTrueKeepingItsPlace) {
    SharedPtr<MemoryTable> table = NumberedRows();
    AutoPtr<ETTable> target(new ETTable(table, false));
    ETTable* targetNode = target.get();
    ETSearchedDelete statement(std::move(target),
                               AutoPtr<ETBooleanExpr>(new DmlRowCondition(EvenA(targetNode))));
    statement.Execute();
    EXPECT_EQ(statement.GetRowCount(), 2);
    EXPECT_EQ(table->m_rows,
              (std::vector<MemoryTable::Row>{
                  {CellOf(1), CellOf(10)}, {std::nullopt, CellOf(0)}, {CellOf(3), CellOf(30)}}));
    EXPECT_EQ(statement.GetNumChildren(), 2u);
    EXPECT_EQ(ThrownKey([&] { statement.GetChild(2); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([&] { ETSearchedDelete none(AutoPtr<ETTable>(new ETTable(table, false)), nullptr); }),
              "InvalidArgument");
}

struct UpdateRun {
    SharedPtr<MemoryTable> table = NumberedRows();
    AutoPtr<ETSearchedUpdate> update;
};

// UPDATE t SET <column> = <value made over the target>, ... WHERE a is even.
UpdateRun MakeUpdate(std::vector<std::pair<uint16_t, std::function<ETValueExpr*(ETTable*)>>> clauses,
                     const SECancelFlag* cancel = nullptr) {
    UpdateRun run;
    AutoPtr<ETTable> target(new ETTable(run.table, false));
    ETTable* targetNode = target.get();
    AutoPtr<ETSetClauseList> list(new ETSetClauseList());
    for (auto& clause : clauses) {
        list->AddNode(SharedPtr<ETSetClause>(
            new ETSetClause(clause.first, SharedPtr<ETValueExpr>(clause.second(targetNode)))));
    }
    run.update.reset(
        new ETSearchedUpdate(std::move(target), DescribeColumns({{u"a"}, {u"b"}}), std::move(list),
                             AutoPtr<ETBooleanExpr>(new DmlRowCondition(EvenA(targetNode))), cancel));
    return run;
}

std::function<ETValueExpr*(ETTable*)> ColumnOf(uint16_t column) {
    return [column](ETTable* target) { return new ETColumnRef(target, column); };
}

TEST(ETSearchedUpdate, SwapsColumnsBecauseEveryValueIsTakenBeforeAnyIsWritten) {
    UpdateRun run = MakeUpdate({{0, ColumnOf(1)}, {1, ColumnOf(0)}});
    run.update->Execute();
    EXPECT_EQ(run.update->GetRowCount(), 2);
    EXPECT_EQ(run.table->m_rows, (std::vector<MemoryTable::Row>{{CellOf(1), CellOf(10)},
                                                                {CellOf(20), CellOf(2)},
                                                                {std::nullopt, CellOf(0)},
                                                                {CellOf(3), CellOf(30)},
                                                                {CellOf(40), CellOf(4)}}));
}

// A cancel raised while the first even row is handled stops before the next row: that row's change
// stays and is counted, the later even row (a = 4) is left as it was.
TEST(ETSearchedDelete, CancellingStopsBeforeTheNextRowAndKeepsTheRowsDeleted) {
    SECancelFlag cancel{false};
    SharedPtr<MemoryTable> table = NumberedRows();
    AutoPtr<ETTable> target(new ETTable(table, false));
    ETTable* targetNode = target.get();
    std::function<ETBoolean()> even = EvenA(targetNode);
    ETSearchedDelete statement(std::move(target), AutoPtr<ETBooleanExpr>(new DmlRowCondition([&] {
                                   const ETBoolean result = even();
                                   cancel.store(cancel.load() || result == ET_TRUE);
                                   return result;
                               })),
                               &cancel);
    EXPECT_EQ(ThrownKey([&] { statement.Execute(); }), "OperationCanceled");
    EXPECT_EQ(statement.GetRowCount(), 1);
    EXPECT_EQ(table->m_rows, (std::vector<MemoryTable::Row>{{CellOf(1), CellOf(10)},
                                                            {std::nullopt, CellOf(0)},
                                                            {CellOf(3), CellOf(30)},
                                                            {CellOf(4), CellOf(40)}}));
    EXPECT_EQ(table->m_closes, 1);
}

TEST(ETSearchedUpdate, CancellingStopsBeforeTheNextRowAndKeepsTheRowsUpdated) {
    SECancelFlag cancel{false};
    UpdateRun run = MakeUpdate({{1, ColumnOf(0)}}, &cancel);
    run.table->m_onFinishRow = [&] { cancel.store(true); };
    EXPECT_EQ(ThrownKey([&] { run.update->Execute(); }), "OperationCanceled");
    EXPECT_EQ(run.update->GetRowCount(), 1);
    EXPECT_EQ(run.table->m_rows[1], (MemoryTable::Row{CellOf(2), CellOf(2)}));
    EXPECT_EQ(run.table->m_rows[4], (MemoryTable::Row{CellOf(4), CellOf(40)}));
    EXPECT_EQ(run.table->m_closes, 1);
}

TEST(ETSearchedUpdate, ADefaultValueIsADefaultWriteAndAnUnknownColumnIsRefused) {
    UpdateRun run = MakeUpdate({{1, [](ETTable*) { return new DmlDefaultValue(); }}, {0, ColumnOf(1)}});
    run.table->m_defaults[1] = CellOf(99);
    run.update->Execute();
    EXPECT_EQ(run.table->m_rows[1], (MemoryTable::Row{CellOf(20), CellOf(99)}));
    EXPECT_EQ(run.table->m_writes.back(),
              (std::vector<Write>{{1, 0, true, std::nullopt}, {0, 0, false, CellOf(40)}}));
    EXPECT_EQ(ThrownKey([] { MakeUpdate({{2, ColumnOf(0)}}); }), "InvalidArgument");
    EXPECT_EQ(run.update->GetNodeType(), 83);
    EXPECT_EQ(run.update->GetNumChildren(), 3u);
    EXPECT_EQ(ThrownKey([&] { run.update->GetChild(3); }), "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
