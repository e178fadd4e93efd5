#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETTreeWalker.h"
#include "SQLEngine/ETree/Value/ETValueSubQuery.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {
namespace {

// Rows (which start again at every Open, as a reopened subquery does) that serve a long value in the
// pieces asked for.
class ValueSubQueryRows : public ScriptedRows {
public:
    using ScriptedRows::ScriptedRows;
    bool RetrieveData(uint16_t column, ETDataRequest& request) override {
        ++m_retrievals;
        EXPECT_EQ(column, 0);
        const ScriptedCell& cell = m_rows.at(static_cast<size_t>(m_position)).at(0);
        if (!cell) {
            request.GetSqlData()->SetNull(true);
            return false;
        }
        return DSI::CopyCharStringToSqlData(*cell, request.GetSqlData(), request.GetOffset(),
                                            request.GetMaxSize());
    }
};

struct ValueSubQueryFixture {
    ValueSubQueryFixture(std::vector<ScriptedCell> rowCells, bool isCorrelated) {
        rows = new ValueSubQueryRows(std::move(rowCells));
        node = Support::SharedPtr<ETValueSubQuery>(
            new ETValueSubQuery(Support::AutoPtr<ETRelationalExpr>(rows), *cell.GetMetadata(), isCorrelated));
    }

    // NULL, or the bytes read; hasMore tells what the node answered.
    std::string Read(int64_t offset = 0, int64_t maxSize = -1, bool* hasMore = nullptr) {
        ResetCell(cell);
        cell.SetOffset(offset);
        cell.SetMaxSize(maxSize);
        const bool more = node->RetrieveData(cell);
        if (hasMore != nullptr) {
            *hasMore = more;
        }
        return cell.GetSqlData()->IsNull() ? "NULL" : Bytes(*cell.GetSqlData());
    }

    ETDataRequest cell = MakeRequest(12, false, 100);
    ValueSubQueryRows* rows;
    Support::SharedPtr<ETValueSubQuery> node;
};

TEST(ETValueSubQuery, IsTheOnlyRowOrNullAndRefusesASecond) {
    struct ValueSubQueryRow {
        std::vector<ScriptedCell> rows;
        std::string expected;
    };
    const std::vector<ValueSubQueryRow> table = {
        {{}, "NULL"},
        {{ScriptedTextCell("only")}, "only"},
        {{std::nullopt}, "NULL"},
        {{ScriptedTextCell("")}, ""},
        {{ScriptedTextCell("a"), ScriptedTextCell("b")}, "InvalidValueSubQuery"},
        {{std::nullopt, std::nullopt}, "InvalidValueSubQuery"},
    };
    for (const ValueSubQueryRow& row : table) {
        for (const bool isCorrelated : {false, true}) {
            ValueSubQueryFixture fixture(row.rows, isCorrelated);
            std::string answer;
            // Not correlated, a second row is refused already at Open.
            const std::string openKey = ThrownKey([&] { fixture.node->Open(); });
            if (!openKey.empty()) {
                EXPECT_FALSE(isCorrelated);
                answer = openKey;
            } else {
                const std::string readKey = ThrownKey([&] { answer = fixture.Read(); });
                if (!readKey.empty()) {
                    answer = readKey;
                }
            }
            EXPECT_EQ(answer, row.expected) << "correlated " << isCorrelated;
            EXPECT_EQ(fixture.rows->m_cursorType, 0);
        }
    }
}

TEST(ETValueSubQuery, ServesPiecesOfTheKeptValueWithoutRunningAgain) {
    ValueSubQueryFixture fixture({ScriptedTextCell("0123456789")}, false);
    fixture.node->Open();
    EXPECT_EQ(fixture.rows->m_moves, 2);
    EXPECT_TRUE(fixture.node->IsOpen());

    bool hasMore = false;
    EXPECT_EQ(fixture.Read(7, 2, &hasMore), "78");
    EXPECT_TRUE(hasMore);
    // The caller's offset and size stay as asked.
    EXPECT_EQ(fixture.cell.GetOffset(), 7);
    EXPECT_EQ(fixture.cell.GetMaxSize(), 2);
    EXPECT_EQ(fixture.Read(8, 5, &hasMore), "89");
    EXPECT_FALSE(hasMore);
    EXPECT_EQ(fixture.Read(12, 5, &hasMore), "");
    EXPECT_FALSE(hasMore);
    EXPECT_EQ(ReadInPieces(*fixture.node, fixture.cell, 3), "0123456789");

    // Reset rewinds the subquery but keeps the value; only Open computes it again.
    fixture.node->Reset();
    EXPECT_EQ(fixture.rows->m_resets, 1);
    fixture.rows->SetRows({ScriptedTextCell("new")});
    EXPECT_EQ(fixture.Read(), "0123456789");
    EXPECT_EQ(fixture.rows->m_moves, 2);
    EXPECT_EQ(fixture.rows->m_retrievals, 1);
    fixture.node->Close();
    EXPECT_FALSE(fixture.node->IsOpen());
    fixture.node->Open();
    EXPECT_EQ(fixture.Read(), "new");
}

TEST(ETValueSubQuery, KeepsAFixedSizeValue) {
    ETDataRequest integer = MakeRequest(4);
    auto* rows = new ValueSubQueryRows({CellOf<int32_t>(-42)});
    ETValueSubQuery node(Support::AutoPtr<ETRelationalExpr>(rows), *integer.GetMetadata(), false);
    node.Open();
    for (int read = 0; read < 2; ++read) {
        ResetCell(integer);
        integer.GetSqlData()->SetNull(true);
        EXPECT_FALSE(node.RetrieveData(integer));
        ASSERT_FALSE(integer.GetSqlData()->IsNull());
        EXPECT_EQ(*static_cast<int32_t*>(integer.GetSqlData()->GetBuffer()), -42);
    }
}

TEST(ETValueSubQuery, CorrelatedRunsAgainForEveryRead) {
    ValueSubQueryFixture fixture({ScriptedTextCell("first")}, true);
    EXPECT_TRUE(fixture.rows->IsCorrelated());
    fixture.node->Open();
    EXPECT_EQ(fixture.rows->m_opens, 0);
    EXPECT_TRUE(fixture.node->IsOpen());
    EXPECT_EQ(fixture.Read(), "first");

    // The outer row moved: the subquery's rows are now those of the new outer values.
    fixture.rows->SetRows({ScriptedTextCell("second value")});
    fixture.node->Reset();
    EXPECT_EQ(fixture.rows->m_resets, 0);
    bool hasMore = false;
    EXPECT_EQ(fixture.Read(7, 3, &hasMore), "val");
    EXPECT_TRUE(hasMore);
    fixture.rows->SetRows({});
    EXPECT_EQ(fixture.Read(), "NULL");
    EXPECT_EQ(fixture.rows->m_opens, 3);
    fixture.rows->SetRows({ScriptedTextCell("again")});
    EXPECT_EQ(fixture.Read(), "again");
}

TEST(ETValueSubQuery, HidesItsSubqueryFromWalks) {
    ValueSubQueryFixture fixture({}, false);
    ETValueSubQuery& node = *fixture.node;
    EXPECT_EQ(node.GetNodeType(), 37);
    EXPECT_EQ(node.GetNumChildren(), 0u);
    ExpectInvalidOperation([&] { node.GetChild(0); }, "GetChild");
    ETTreeWalker walker(&node);
    EXPECT_EQ(walker.GetNext(), &node);
    EXPECT_FALSE(walker.HasMore());
    ExpectInvalidArgument([&] { ETValueSubQuery(nullptr, *fixture.cell.GetMetadata(), false); });
}

}  // namespace
}  // namespace Orvex::SQLEngine::Testing
