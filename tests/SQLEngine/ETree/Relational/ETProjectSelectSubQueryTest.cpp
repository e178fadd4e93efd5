#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/Relational/RowReading.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::DrainInts;
using Testing::IntRows;
using Testing::ReadInt;
using Testing::ScriptedCell;
using Testing::ScriptedCondition;
using Testing::ScriptedRows;
using Testing::ScriptedValue;

const std::vector<ScriptedCell> kRowsWithNulls = {CellOf<int32_t>(1), std::nullopt, CellOf<int32_t>(2),
                                                  std::nullopt};

// The condition reads the input's own row through a column reference, as a WHERE does.
AutoPtr<ETBooleanExpr> IsNullOn(ETRelationalExpr* rows, bool negated) {
    AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
    AutoPtr<ETBooleanExpr> isNull(
        new ETNullPredicate(type.get(), SharedPtr<ETValueExpr>(new ETColumnRef(rows, 0)), false));
    return negated ? AutoPtr<ETBooleanExpr>(new ETNot(std::move(isNull))) : std::move(isNull);
}

TEST(ETSelect, PassesOnlyRowsWhoseConditionIsTrue) {
    for (bool negated : {false, true}) {
        auto* rows = new ScriptedRows(kRowsWithNulls);
        ETSelect select(AutoPtr<ETRelationalExpr>(rows), IsNullOn(rows, negated));
        select.Open(2);
        EXPECT_EQ(rows->m_cursorType, 2);
        const IntRows expected = negated ? IntRows{1, 2} : IntRows{std::nullopt, std::nullopt};
        EXPECT_EQ(DrainInts(select), expected);
        select.Reset();
        EXPECT_EQ(DrainInts(select), expected);
        EXPECT_EQ(select.GetRowCount(), -1);
    }

    // Unknown drops the row as false does; an empty input asks the condition nothing.
    for (const std::vector<ScriptedCell>& input : {kRowsWithNulls, std::vector<ScriptedCell>{}}) {
        auto* condition = new ScriptedCondition(ET_UNKNOWN);
        ETSelect select(AutoPtr<ETRelationalExpr>(new ScriptedRows(input)),
                        AutoPtr<ETBooleanExpr>(condition));
        select.Open(0);
        EXPECT_TRUE(select.IsOpen());
        EXPECT_TRUE(DrainInts(select).empty());
        EXPECT_EQ(condition->m_evaluations, static_cast<int>(input.size()));
        select.Close();
        EXPECT_FALSE(select.IsOpen());
        EXPECT_FALSE(condition->m_open);
    }
}

TEST(ETProject, ComputesItsSelectListOnEachInputRow) {
    AutoPtr<AETable> table = Testing::MakeTableNode(u"t", {u"a", u"b"});
    AEValueList projection;
    projection.AddNode(Testing::MakeColumnRef(table.get(), 1));

    auto* rows = new ScriptedRows({CellOf<int32_t>(5), std::nullopt});
    auto* constant = new ScriptedValue(CellOf<int32_t>(7));
    AutoPtr<ETValueList> selectList(new ETValueList());
    selectList->AddNode(SharedPtr<ETValueExpr>(constant));
    selectList->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(rows, 0)));
    ETProject project(AutoPtr<ETRelationalExpr>(rows), std::move(selectList), &projection);
    project.Open(1);
    EXPECT_TRUE(constant->m_open);
    EXPECT_EQ(project.GetColumnCount(), 2);
    EXPECT_EQ(project.GetColumn(0), projection.GetValue(0));
    EXPECT_EQ(project.GetColumn(1), nullptr);
    EXPECT_TRUE(project.GetDataNeeded(60000));
    EXPECT_EQ(project.GetRowCount(), 2);

    ETMoveRequest next{2, 1};
    IntRows second;
    while (project.Move(next)) {
        EXPECT_EQ(ReadInt(project, 0), 7);
        second.push_back(ReadInt(project, 1));
    }
    EXPECT_EQ(second, (IntRows{5, std::nullopt}));
    project.Reset();
    EXPECT_EQ(constant->m_resets, 1);
    project.Close();
    EXPECT_FALSE(constant->m_open);
    EXPECT_FALSE(rows->m_open);

    // An empty select list still moves as often as the input.
    ETProject empty(AutoPtr<ETRelationalExpr>(new ScriptedRows(kRowsWithNulls)),
                    AutoPtr<ETValueList>(new ETValueList()), &projection);
    empty.Open(0);
    EXPECT_EQ(empty.GetColumnCount(), 0);
    int moves = 0;
    while (empty.Move(next)) {
        ++moves;
    }
    EXPECT_EQ(moves, 4);

    EXPECT_THROW(ETProject(AutoPtr<ETRelationalExpr>(new ScriptedRows({})),
                           AutoPtr<ETValueList>(new ETValueList()), nullptr),
                 SEInvalidArgumentException);
}

TEST(ETSubQuery, AnOuterJoinOperandReadsNullsWithoutACurrentRow) {
    auto* rows = new ScriptedRows({CellOf<int32_t>(3)});
    rows->m_bookmarkSize = 8;
    ETSubQuery subquery(AutoPtr<ETRelationalExpr>(rows), false, true, false);
    subquery.Open(1);
    EXPECT_EQ(rows->m_cursorType, 1);
    EXPECT_EQ(ReadInt(subquery), std::nullopt);
    EXPECT_EQ(rows->m_retrievals, 0);
    EXPECT_THROW(ReadInt(subquery, 1), SEInvalidArgumentException);
    ETMoveRequest next{2, 1};
    ASSERT_TRUE(subquery.Move(next));
    EXPECT_EQ(ReadInt(subquery), 3);
    EXPECT_FALSE(subquery.Move(next));
    EXPECT_EQ(ReadInt(subquery), std::nullopt);
    EXPECT_FALSE(subquery.IsOffsetSupported());
    EXPECT_EQ(subquery.GetBookmarkSize(), 8);
    EXPECT_FALSE(rows->IsCorrelated());
}

TEST(ETSubQuery, ACorrelatedOneReopensItsInputForEveryOuterRow) {
    for (bool scopeFlag : {false, true}) {
        SCOPED_TRACE(scopeFlag);
        auto* rows = new ScriptedRows({CellOf<int32_t>(4), CellOf<int32_t>(5)});
        ETSubQuery subquery(AutoPtr<ETRelationalExpr>(rows), true, false, scopeFlag);
        EXPECT_TRUE(rows->IsCorrelated());
        EXPECT_TRUE(subquery.IsOpen());
        subquery.Open(2);
        EXPECT_EQ(rows->m_opens, scopeFlag ? 1 : 0);
        // Read before any reset, as a scalar subquery does: the first move opens the input.
        EXPECT_EQ(DrainInts(subquery), (IntRows{4, 5}));
        EXPECT_EQ(rows->m_opens, 1);
        for (int outer = 0; outer < 2; ++outer) {
            // A reset only closes: the input, which may read the outer row whole at its open, is
            // opened by the move after it, once that row is current.
            subquery.Reset();
            EXPECT_FALSE(rows->m_open);
            EXPECT_EQ(rows->m_opens, 1 + outer);
            EXPECT_EQ(DrainInts(subquery), (IntRows{4, 5}));
            EXPECT_EQ(rows->m_cursorType, 0);
        }
        EXPECT_EQ(rows->m_opens, 3);
        subquery.Close();
        EXPECT_FALSE(rows->m_open);
        EXPECT_TRUE(subquery.IsOpen());
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
