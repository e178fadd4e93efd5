#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/ColumnsView.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETAggregation.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ReadInt;
using Testing::ScriptedCell;
using Testing::ScriptedRows;

using OptInt = std::optional<int32_t>;

// Rows of (group key, value), both INTEGER.
struct AggregationInputRow {
    OptInt key;
    OptInt value;
};

// What one group's row must hold.
struct AggregationGroup {
    int64_t countStar = 0;
    uint64_t count = 0;
    std::optional<double> sum;
    OptInt min;
    uint64_t countDistinct = 0;

    bool operator==(const AggregationGroup& other) const {
        return countStar == other.countStar && count == other.count && sum == other.sum && min == other.min &&
               countDistinct == other.countDistinct;
    }
};

std::ostream& operator<<(std::ostream& out, const AggregationGroup& g) {
    out << "{*" << g.countStar << " n" << g.count << " sum ";
    g.sum ? out << *g.sum : out << "NULL";
    out << " min ";
    g.min ? out << *g.min : out << "NULL";
    return out << " distinct " << g.countDistinct << "}";
}

// The slow, obvious answer: NULL keys form one group, NULL values are skipped by all but COUNT(*).
std::map<OptInt, AggregationGroup> ReferenceGroups(const std::vector<AggregationInputRow>& rows) {
    std::map<OptInt, AggregationGroup> groups;
    std::map<OptInt, std::map<int32_t, bool>> seen;
    for (const AggregationInputRow& row : rows) {
        AggregationGroup& g = groups[row.key];
        ++g.countStar;
        if (!row.value) {
            continue;
        }
        ++g.count;
        g.sum = g.sum.value_or(0) + *row.value;
        g.min = g.min ? std::min(*g.min, *row.value) : *row.value;
        if (!seen[row.key][*row.value]) {
            seen[row.key][*row.value] = true;
            ++g.countDistinct;
        }
    }
    return groups;
}

// INTEGER columns numbered from 0, of which the view shows the given ones.
AutoPtr<DSI::ColumnsView> AggregationIntView(uint16_t columnCount, const std::vector<uint16_t>& shown) {
    AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns);
    for (uint16_t i = 0; i < columnCount; ++i) {
        AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata);
        columns->AddColumn(AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0),
            std::move(record))));
    }
    return AutoPtr<DSI::ColumnsView>(new DSI::ColumnsView(shown, AutoPtr<DSI::IColumns>(columns.release())));
}

// An output value whose update raises the cancel flag at the given call.
class CancelingEntry : public Testing::ScriptedValue {
public:
    CancelingEntry(SECancelFlag& flag, int at) : m_flag(flag), m_at(at) {}
    void Update() override {
        if (++m_updates == m_at) {
            m_flag = true;
        }
    }
    SECancelFlag& m_flag;
    int m_at;
    int m_updates = 0;
};

class ETAggregationTest : public DSI::Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        m_context.Make();
    }

    // COUNT(*), COUNT(v), SUM(v), MIN(v), COUNT(DISTINCT v) over column 1 of source, after the group key
    // when grouped; the output list describes each column.
    AutoPtr<ETValueList> MakeAggregates(ETRelationalExpr* source, ETRelationalExpr* keySource) {
        AutoPtr<ETValueList> values(new ETValueList());
        if (keySource != nullptr) {
            values->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(keySource, 0)));
            m_output->AddNode(SharedPtr<AEValueExpr>(new Testing::TypedValue(4)));
        }
        values->AddNode(SharedPtr<ETValueExpr>(new ETCountStarAggrFn()));
        m_output->AddNode(SharedPtr<AEValueExpr>(new Testing::TypedValue(-5)));
        const struct {
            int32_t kind;
            int32_t quantifier;
        } aggregates[] = {{AGGR_COUNT, 0}, {AGGR_SUM, 0}, {AGGR_MIN, 0}, {AGGR_COUNT, 1}};
        for (const auto& a : aggregates) {
            SharedPtr<AEAggrFunction> aggregate(
                new AEAggrFunction(a.kind, a.quantifier, SharedPtr<AEValueExpr>(new Testing::TypedValue(4))));
            values->AddNode(SharedPtr<ETValueExpr>(
                ETAggrFnFactory::MakeNewAggrFn(*aggregate, SharedPtr<ETValueExpr>(new ETColumnRef(source, 1)),
                                               &m_cancel, *m_context.get())
                    .Get()));
            m_output->AddNode(SharedPtr<AEValueExpr>(aggregate.Get()));
        }
        return values;
    }

    static std::vector<std::vector<ScriptedCell>> Cells(const std::vector<AggregationInputRow>& rows) {
        std::vector<std::vector<ScriptedCell>> cells;
        for (const AggregationInputRow& row : rows) {
            cells.push_back({row.key ? CellOf(*row.key) : ScriptedCell(),
                             row.value ? CellOf(*row.value) : ScriptedCell()});
        }
        return cells;
    }

    // Sort on the key, group with a distinct move, aggregate: the shape GROUP BY runs as.
    AutoPtr<ETAggregation> MakeGrouped(const std::vector<AggregationInputRow>& rows) {
        m_input = new ScriptedRows(2, Cells(rows));
        auto* sort = new ETSort(AutoPtr<ETRelationalExpr>(m_input), AggregationIntView(2, {0, 1}),
                                {SortSpec{0, 1}}, &m_cancel, *m_context.get());
        auto* distinct = new ETDistinctMove(AutoPtr<ETRelationalExpr>(sort), AggregationIntView(2, {0}), {0},
                                            &m_cancel, *m_context.get());
        AutoPtr<ETAggregation> node(new ETAggregation(AutoPtr<ETRelationalExpr>(distinct),
                                                      MakeAggregates(sort, distinct), m_output.get(),
                                                      &m_cancel, true));
        distinct->SetRowListener(node->GetDuplicatedRowListener());
        return node;
    }

    AutoPtr<ETAggregation> MakeUngrouped(const std::vector<AggregationInputRow>& rows) {
        m_input = new ScriptedRows(2, Cells(rows));
        return AutoPtr<ETAggregation>(new ETAggregation(AutoPtr<ETRelationalExpr>(m_input),
                                                        MakeAggregates(m_input, nullptr), m_output.get(),
                                                        &m_cancel, false));
    }

    // The aggregates of the current row, starting at the given column.
    static AggregationGroup ReadGroup(ETAggregation& node, uint16_t first) {
        AggregationGroup g;
        ETDataRequest countStar(-5, false);
        countStar.ResetCell();
        node.RetrieveData(first, countStar);
        std::memcpy(&g.countStar, countStar.GetSqlData()->GetBuffer(), sizeof g.countStar);
        ETDataRequest count(-5, true);
        count.ResetCell();
        node.RetrieveData(static_cast<uint16_t>(first + 1), count);
        std::memcpy(&g.count, count.GetSqlData()->GetBuffer(), sizeof g.count);
        ETDataRequest sum(8, false);
        sum.ResetCell();
        node.RetrieveData(static_cast<uint16_t>(first + 2), sum);
        if (!sum.GetSqlData()->IsNull()) {
            double value = 0;
            std::memcpy(&value, sum.GetSqlData()->GetBuffer(), sizeof value);
            g.sum = value;
        }
        g.min = ReadInt(node, static_cast<uint16_t>(first + 3));
        count.ResetCell();
        node.RetrieveData(static_cast<uint16_t>(first + 4), count);
        std::memcpy(&g.countDistinct, count.GetSqlData()->GetBuffer(), sizeof g.countDistinct);
        return g;
    }

    // Every group row, checking that no key comes twice.
    std::map<OptInt, AggregationGroup> ReadGroups(ETAggregation& node) {
        std::map<OptInt, AggregationGroup> groups;
        ETMoveRequest next{2, 1};
        while (node.Move(next)) {
            const OptInt key = ReadInt(node, 0);
            EXPECT_EQ(groups.count(key), 0U) << "group read twice";
            groups[key] = ReadGroup(node, 1);
        }
        return groups;
    }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
    AutoPtr<AEValueList> m_output{new AEValueList()};
    ScriptedRows* m_input = nullptr;
};

TEST_F(ETAggregationTest, GroupsMatchASlowReference) {
    std::mt19937 random(42);
    std::vector<AggregationInputRow> randomRows;
    for (int i = 0; i < 400; ++i) {
        const int key = static_cast<int>(random() % 12);
        const int value = static_cast<int>(random() % 40) - 20;
        randomRows.push_back(
            {key == 11 ? OptInt() : OptInt(key), value % 7 == 0 ? OptInt() : OptInt(value % 5)});
    }
    const std::vector<std::vector<AggregationInputRow>> inputs = {
        randomRows,
        // One group holding every row, the first row included.
        {{5, 1}, {5, 2}, {5, 2}, {5, std::nullopt}},
        // NULL keys form one group; a group of NULL values only has NULL aggregates but COUNTs of 0.
        {{std::nullopt, 3}, {1, std::nullopt}, {std::nullopt, 4}, {1, std::nullopt}},
        {{9, -1}},
    };
    for (const std::vector<AggregationInputRow>& rows : inputs) {
        SCOPED_TRACE(rows.size());
        AutoPtr<ETAggregation> node = MakeGrouped(rows);
        node->Open(1);
        EXPECT_EQ(ReadGroups(*node), ReferenceGroups(rows));
        // Reading again after a reset recomputes every group.
        node->Reset();
        EXPECT_EQ(ReadGroups(*node), ReferenceGroups(rows));
        node->Close();
        m_output.reset(new AEValueList());
    }
}

TEST_F(ETAggregationTest, GroupedEmptyInputHasNoRowUngroupedHasOneEmptyRow) {
    AutoPtr<ETAggregation> grouped = MakeGrouped({});
    grouped->Open(0);
    ETMoveRequest next{2, 1};
    EXPECT_FALSE(grouped->Move(next));
    grouped->Close();
    m_output.reset(new AEValueList());

    AutoPtr<ETAggregation> ungrouped = MakeUngrouped({});
    ungrouped->Open(0);
    ASSERT_TRUE(ungrouped->Move(next));
    EXPECT_EQ(ReadGroup(*ungrouped, 0), AggregationGroup());
    EXPECT_FALSE(ungrouped->Move(next));
}

TEST_F(ETAggregationTest, UngroupedGivesOneRowAgainAfterEachReset) {
    const std::vector<AggregationInputRow> rows = {{1, 4}, {2, std::nullopt}, {3, -6}, {4, 4}};
    AutoPtr<ETAggregation> node = MakeUngrouped(rows);
    node->Open(1);
    EXPECT_EQ(m_input->m_cursorType, 0);
    EXPECT_TRUE(node->IsOpen());
    const AggregationGroup expected = ReferenceGroups({{0, 4}, {0, std::nullopt}, {0, -6}, {0, 4}})[0];
    ETMoveRequest next{2, 1};
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(node->Move(next));
        EXPECT_EQ(ReadGroup(*node, 0), expected);
        EXPECT_FALSE(node->Move(next));
        node->Reset();
    }
    EXPECT_EQ(node->GetColumnCount(), 5);
    EXPECT_EQ(node->GetColumn(4), m_output->GetValue(4));
    EXPECT_EQ(node->GetRowCount(), -1);
    Testing::ExpectError<SEInvalidArgumentException>([&] { node->GetColumn(5); }, "InvalidArgument",
                                                     {"ETree\\Relational\\ETAggregation", "96"});
    node->Close();
    EXPECT_FALSE(node->IsOpen());
}

TEST_F(ETAggregationTest, CancelStopsBeforeTheNextInputRow) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped);
        m_cancel = false;
        auto* input = new ScriptedRows(2, Cells({{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}));
        auto* entry = new CancelingEntry(m_cancel, 2);
        AutoPtr<ETValueList> values(new ETValueList());
        values->AddNode(SharedPtr<ETValueExpr>(entry));
        m_output->AddNode(SharedPtr<AEValueExpr>(new Testing::TypedValue(4)));
        ETRelationalExpr* top = input;
        ETDistinctMove* distinct = nullptr;
        if (grouped) {
            distinct = new ETDistinctMove(AutoPtr<ETRelationalExpr>(input), AggregationIntView(2, {0}), {0},
                                          &m_cancel, *m_context.get());
            top = distinct;
        }
        ETAggregation node(AutoPtr<ETRelationalExpr>(top), std::move(values), m_output.get(), &m_cancel,
                           grouped);
        if (distinct != nullptr) {
            distinct->SetRowListener(node.GetDuplicatedRowListener());
        }
        node.Open(0);
        ETMoveRequest next{2, 1};
        // Grouped, the distinct move stops in the middle of the first group: a group may be as long as
        // the input.
        Testing::ExpectError<SESqlEngineException>([&] { node.Move(next); }, "OperationCanceled");
        EXPECT_EQ(input->m_moves, 2);
        node.Close();
        EXPECT_FALSE(input->IsOpen());
        m_output.reset(new AEValueList());
    }
}

TEST_F(ETAggregationTest, LogsItselfAndRefusesAMissingOutputColumnList) {
    // The tree log reaches the node through the base visitor, which takes its address as the node's.
    AutoPtr<ETValueList> values(new ETValueList());
    values->AddNode(SharedPtr<ETValueExpr>(new Testing::ScriptedValue()));
    ETAggregation logged(AutoPtr<ETRelationalExpr>(new ScriptedRows({})), std::move(values), m_output.get(),
                         &m_cancel, false);
    EXPECT_EQ(Testing::Utf8(ETTreeLog::GetTreeText(&logged)),
              "ETAggregation\r\n    ScriptedRows\r\n    ETValueList\r\n        ScriptedValue");

    bool deleted = false;
    Testing::ExpectError<SEInvalidArgumentException>(
        [&] {
            ETAggregation(AutoPtr<ETRelationalExpr>(new ScriptedRows({}, &deleted)),
                          AutoPtr<ETValueList>(new ETValueList()), nullptr, &m_cancel, false);
        },
        "InvalidArgument", {"ETree\\Relational\\ETAggregation", "70"});
    EXPECT_TRUE(deleted);
}

}  // namespace
}  // namespace Orvex::SQLEngine
