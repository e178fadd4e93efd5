// The statement roots and the results the data store interface reads from them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IColumns.h"
#include "SQLEngine/ETree/ETResultSet.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::NullCell;
using Testing::TextCell;
using Testing::TextRows;
using Testing::ThrownKey;

AutoPtr<ETRelationalExpr> TwoTextRows() {
    return AutoPtr<ETRelationalExpr>(new TextRows({u"a"}, {{TextCell("first")}, {NullCell()}}));
}

TEST(ETStatementRoots, QueryOwnsItsRootAndStatementDowncastsOnlyToItsKind) {
    EXPECT_EQ(ThrownKey([] { ETQuery query(nullptr); }), "InvalidArgument");
    SharedPtr<ETQuery> query(new ETQuery(TwoTextRows()));
    EXPECT_EQ(query->GetNodeType(), 81);
    EXPECT_EQ(query->GetNumChildren(), 1u);
    EXPECT_EQ(query->GetChild(0), query->GetRelationalRoot());
    EXPECT_EQ(query->GetLogString(), u"ETQuery");
    EXPECT_FALSE(query->IsRelational());
    EXPECT_EQ(query->GetAsQuery(), query.Get());
    EXPECT_EQ(ThrownKey([&] { query->GetChild(1); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([&] { query->GetAsProcedureCall(); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { query->GetAsRowCountStatement(); }), "InvalidOperation");
}

TEST(ETStatementRoots, ProcedureCallRefusesAnythingButAProcedureAndLeavesItWithTheCaller) {
    AutoPtr<ETRelationalExpr> none;
    EXPECT_EQ(ThrownKey([&] { ETProcedureCall call(none); }), "InvalidArgument");
    AutoPtr<ETRelationalExpr> notProcedure(new ETDummyTable());
    EXPECT_EQ(ThrownKey([&] { ETProcedureCall call(notProcedure); }), "InvalidArgument");
    EXPECT_NE(notProcedure, nullptr);
}

class ETResultSetFixture : public ::testing::Test {
protected:
    ETResultSetFixture() { m_engine.AddTable(u"t", {{u"a", DSI::Testing::kVarChar, 20}}); }

    // A result over the query and the rows, not owning the statement.
    AutoPtr<ETResultSet> MakeResult() {
        AEStatement* statement = m_engine.Prepare("SELECT a FROM t");
        return AutoPtr<ETResultSet>(
            new ETResultSet(statement, false, SharedPtr<ETQuery>(new ETQuery(TwoTextRows()))));
    }

    Testing::PreparingEngine m_engine;
};

TEST_F(ETResultSetFixture, DescribesColumnsBeforeOpeningAndReadsForwardOnly) {
    AutoPtr<ETResultSet> result = MakeResult();
    ASSERT_NE(result->GetSelectColumns(), nullptr);
    EXPECT_EQ(result->GetSelectColumns()->GetColumnCount(), 1u);
    EXPECT_EQ(result->GetResultType(), 1);
    EXPECT_EQ(result->GetAsResultSet(), result.get());
    EXPECT_EQ(ThrownKey([&] { result->GetAsRowCountResult(); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result->Move(DSI::FETCH_NEXT, 0); }), "InvalidOperation");

    result->SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
    for (uint32_t direction : {0u, 1u, 3u, 4u, 6u}) {
        EXPECT_EQ(ThrownKey([&] { result->Move(direction, 0); }), "ResultSetTraverseDirNotSupported");
    }
    ETDataRequest cell = Testing::MakeRequest(12, false, 20);
    std::vector<std::string> read;
    while (result->Move(DSI::FETCH_NEXT, 0)) {
        Testing::ResetCell(cell);
        EXPECT_FALSE(result->RetrieveData(0, cell.GetSqlData(), 0, -1));
        read.push_back(cell.GetSqlData()->IsNull() ? "NULL" : Testing::Bytes(*cell.GetSqlData()));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"first", "NULL"}));
    EXPECT_TRUE(result->HasRowCount());
    EXPECT_EQ(result->GetRowCount(), 2);
    result->CloseCursor();
    EXPECT_EQ(ThrownKey([&] { result->Move(DSI::FETCH_NEXT, 0); }), "InvalidOperation");
}

TEST_F(ETResultSetFixture, PiecesOfALongValueComeBackWhole) {
    AutoPtr<ETResultSet> result = MakeResult();
    result->SetCursorType(DSI::CURSOR_TYPE_FORWARD_ONLY);
    ASSERT_TRUE(result->Move(DSI::FETCH_NEXT, 0));
    ETDataRequest cell = Testing::MakeRequest(12, false, 20);
    EXPECT_EQ(Testing::ReadInPieces(
                  [&](ETDataRequest& r) {
                      return result->RetrieveData(0, r.GetSqlData(), r.GetOffset(), r.GetMaxSize());
                  },
                  cell, 2),
              "first");
}

TEST_F(ETResultSetFixture, AnOwnedStatementIsDeletedWhenItsDescriptionFails) {
    // A statement that is not a query cannot describe columns; the owned copy must not leak (ASan).
    m_engine.AddTable(u"u", {{u"b"}});
    AEStatement* statement = m_engine.Prepare("DELETE FROM u");
    AutoPtr<AEStatement> copy(statement->Clone());
    EXPECT_EQ(ThrownKey([&] {
                  ETResultSet result(copy.release(), true, SharedPtr<ETQuery>(new ETQuery(TwoTextRows())));
              }),
              "InvalidOperation");
}

struct RowCountCase {
    bool cumulative;
    std::vector<int64_t> counts;
    std::vector<int64_t> seen;
    uint32_t resultCount;
};

TEST(ETRowCountResult, PerSetAndCumulativeCounts) {
    const int64_t big = INT64_MAX - 1;
    const RowCountCase cases[] = {
        {false, {5, 0, 7}, {5, 0, 7}, 3}, {true, {5, 0, 7}, {12}, 1}, {true, {5, -1, 7}, {-1}, 1},
        {true, {big, 2}, {-1}, 1},        {true, {}, {-1}, 1},        {false, {}, {}, 0},
    };
    for (const RowCountCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cumulative " << c.cumulative << ", " << c.counts.size());
        ETRowCountResult result(c.counts.size(), c.cumulative);
        for (int64_t count : c.counts) {
            result.AddRowCount(count);
        }
        EXPECT_EQ(result.GetResultCount(), c.resultCount);
        std::vector<int64_t> seen;
        for (bool more = result.GetCurrentResult() != nullptr; more; more = result.MoveToNextResult()) {
            EXPECT_EQ(result.GetCurrentResult(), &result);
            seen.push_back(result.GetCurrentResult()->GetRowCount());
            EXPECT_EQ(result.HasRowCount(), seen.back() != -1);
        }
        EXPECT_EQ(seen, c.seen);
        result.Reset();
        EXPECT_EQ(result.GetRowCount(), c.seen.empty() ? -1 : c.seen.front());
    }
}

TEST(ETRowCountResult, RefusesRowOperationsAndAcceptsTheHarmlessOnes) {
    ETRowCountResult result(1, false);
    result.AddRowCount(3);
    EXPECT_EQ(result.GetResultType(), 0);
    EXPECT_EQ(result.GetSelectColumns(), nullptr);
    EXPECT_EQ(result.GetAsRowCountResult(), &result);
    EXPECT_EQ(ThrownKey([&] { result.GetAsResultSet(); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result.GetAsProcedureResult(); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result.RetrieveData(0, nullptr, 0, -1); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result.Move(DSI::FETCH_NEXT, 0); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result.MarkCell(0); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { result.SetCursorType(0); }), "InvalidOperation");
    result.CloseCursor();
    result.SetFetchRowsetSize(10);
    EXPECT_EQ(result.GetRowCount(), 3);
}

}  // namespace
}  // namespace Orvex::SQLEngine
