#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::SharedPtr;

struct CachedFixture {
    CachedFixture()
        : rows({u"v"}, {{TextCell("0123456789")}, {NullCell()}, {TextCell("next row")}}),
          column(new ETColumnRef(&rows, 0)),
          cached(column) {
        rows.Open(0);
        Next();
    }
    void Next() {
        ETMoveRequest next;
        rows.Move(next);
        cached.Reset();
    }
    std::string ReadPiece(int64_t offset, int64_t size, bool expectMore) {
        ResetCell(cell);
        cell.SetOffset(offset);
        cell.SetMaxSize(size);
        EXPECT_EQ(cached.RetrieveData(cell), expectMore);
        return cell.GetSqlData()->IsNull() ? "NULL" : Bytes(*cell.GetSqlData());
    }

    TextRows rows;
    SharedPtr<ETValueExpr> column;
    ETCachedValueExpr cached;
    ETDataRequest cell = MakeRequest(12, false, 100);
};

TEST(ETCachedValueExpr, ServesPiecesOfTheKeptValue) {
    CachedFixture fixture;
    // Read whole once: every piece after, even one past the end, comes from the copy.
    EXPECT_EQ(fixture.ReadPiece(0, -1, false), "0123456789");
    EXPECT_EQ(fixture.ReadPiece(4, 3, true), "456");
    EXPECT_EQ(fixture.ReadPiece(7, -1, false), "789");
    EXPECT_EQ(fixture.ReadPiece(25, 4, false), "");
    EXPECT_EQ(fixture.rows.m_reads, 1);

    // Kept in pieces: a piece beyond the kept one is asked of the child again.
    fixture.cached.Reset();
    EXPECT_EQ(ReadInPieces(fixture.cached, fixture.cell, 4), "0123456789");
    EXPECT_EQ(fixture.rows.m_reads, 4);

    fixture.Next();
    EXPECT_EQ(fixture.ReadPiece(0, 4, false), "NULL");
    EXPECT_EQ(fixture.ReadPiece(4, 4, false), "NULL");
    fixture.Next();
    EXPECT_EQ(fixture.ReadPiece(0, -1, false), "next row");
}

TEST(ETCachedValueExpr, StandsInForTheWrappedNode) {
    SharedPtr<ETValueExpr> parameter(new ETParameter("p", 1, false, nullptr));
    ETCachedValueExpr cached(parameter);
    EXPECT_EQ(cached.GetAsParameter(), parameter.Get());
    EXPECT_EQ(cached.GetChild(0), parameter.Get());
    ExpectInvalidArgument([&] { cached.GetChild(1); });
    ExpectInvalidOperation([&] { cached.GetAsColumnRef(); }, "GetAsColumnRef");
    ExpectInvalidArgument([] { ETCachedValueExpr(SharedPtr<ETValueExpr>()); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
