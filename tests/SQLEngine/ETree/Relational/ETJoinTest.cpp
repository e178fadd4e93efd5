#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/ErrorException.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ScriptedCell;
using Testing::ScriptedCondition;
using Testing::ScriptedRows;

constexpr int16_t kJoinInteger = 4;

enum class JoinKind { Cross, Inner, Left, Right, Full };
constexpr JoinKind kJoinKinds[] = {JoinKind::Cross, JoinKind::Inner, JoinKind::Left, JoinKind::Right,
                                   JoinKind::Full};

const char* JoinKindName(JoinKind kind) {
    constexpr const char* kNames[] = {"cross", "inner", "left", "right", "full"};
    return kNames[static_cast<int>(kind)];
}

AutoPtr<ETJoin> MakeJoin(JoinKind kind, ETRelationalExpr* left, ETRelationalExpr* right,
                         ETBooleanExpr* condition, const SECancelFlag* cancel = nullptr) {
    AutoPtr<ETRelationalExpr> l(left);
    AutoPtr<ETRelationalExpr> r(right);
    AutoPtr<ETBooleanExpr> c(condition);
    switch (kind) {
    case JoinKind::Cross:
        return AutoPtr<ETJoin>(new ETCrossJoin(std::move(l), std::move(r), cancel));
    case JoinKind::Inner:
        return AutoPtr<ETJoin>(new ETInnerJoin(std::move(l), std::move(r), std::move(c), cancel));
    case JoinKind::Left:
        return AutoPtr<ETJoin>(new ETLeftOuterJoin(std::move(l), std::move(r), std::move(c), cancel));
    case JoinKind::Right:
        return AutoPtr<ETJoin>(new ETRightOuterJoin(std::move(l), std::move(r), std::move(c), cancel));
    case JoinKind::Full:
        return AutoPtr<ETJoin>(new ETFullOuterJoin(std::move(l), std::move(r), std::move(c), cancel));
    }
    return nullptr;
}

using JoinValue = std::optional<int32_t>;
using JoinRow = std::vector<JoinValue>;

ScriptedCell JoinCell(JoinValue value) {
    return value ? CellOf<int32_t>(*value) : ScriptedCell();
}

// Every row the join gives, all columns, in the order given.
std::vector<JoinRow> JoinDrain(ETJoin& join) {
    std::vector<JoinRow> rows;
    ETDataRequest request = Testing::MakeRequest(kJoinInteger);
    ETMoveRequest move;
    while (join.Move(move)) {
        JoinRow row;
        for (uint16_t column = 0; column < join.GetColumnCount(); ++column) {
            Testing::ResetCell(request);
            EXPECT_FALSE(join.RetrieveData(column, request));
            Support::SqlData* data = request.GetSqlData();
            row.push_back(data->IsNull() ? JoinValue()
                                         : JoinValue(*static_cast<int32_t*>(data->GetBuffer())));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<JoinRow> JoinSorted(std::vector<JoinRow> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool JoinCompare(int32_t op, int32_t l, int32_t r) {
    switch (op) {
    case 0:
        return l == r;
    case 1:
        return l != r;
    case 2:
        return l > r;
    case 3:
        return l >= r;
    case 4:
        return l < r;
    default:
        return l <= r;
    }
}

// The left table's rows are (id, key), the right table's (key, id, tag): different widths, and the
// key at different places, so a join that maps a column to the wrong side or number shows.
struct JoinTables {
    const char* name;
    std::vector<std::pair<int32_t, JoinValue>> left;
    std::vector<std::pair<JoinValue, int32_t>> right;
};

// The join's rows by a plain nested loop: a pair matches only when both keys are there and compare.
std::vector<JoinRow> JoinReference(JoinKind kind, int32_t op, const JoinTables& t) {
    std::vector<JoinRow> rows;
    std::vector<bool> rightMatched(t.right.size(), false);
    for (const auto& [lid, lkey] : t.left) {
        bool matched = false;
        for (size_t i = 0; i < t.right.size(); ++i) {
            const auto& [rkey, rid] = t.right[i];
            const bool match = kind == JoinKind::Cross || (lkey && rkey && JoinCompare(op, *lkey, *rkey));
            if (match) {
                rows.push_back({lid, lkey, rkey, rid, rid + 1000});
                matched = true;
                rightMatched[i] = true;
            }
        }
        if (!matched && (kind == JoinKind::Left || kind == JoinKind::Full)) {
            rows.push_back({lid, lkey, {}, {}, {}});
        }
    }
    for (size_t i = 0; i < t.right.size(); ++i) {
        if (!rightMatched[i] && (kind == JoinKind::Right || kind == JoinKind::Full)) {
            rows.push_back({{}, {}, t.right[i].first, t.right[i].second, t.right[i].second + 1000});
        }
    }
    return JoinSorted(std::move(rows));
}

class ETJoinTest : public testing::Test {
protected:
    ETJoinTest() : m_type(Testing::ComparisonType(kJoinInteger)) {}

    static ScriptedRows* LeftRows(const JoinTables& t) {
        std::vector<std::vector<ScriptedCell>> rows;
        for (const auto& [id, key] : t.left) {
            rows.push_back({CellOf<int32_t>(id), JoinCell(key)});
        }
        return new ScriptedRows(2, std::move(rows));
    }
    static ScriptedRows* RightRows(const JoinTables& t) {
        std::vector<std::vector<ScriptedCell>> rows;
        for (const auto& [key, id] : t.right) {
            rows.push_back({JoinCell(key), CellOf<int32_t>(id), CellOf<int32_t>(id + 1000)});
        }
        return new ScriptedRows(3, std::move(rows));
    }

    // left.key op right.key, through the engine's own comparison over column references.
    ETBooleanExpr* KeyCondition(int32_t op, ETRelationalExpr* left, ETRelationalExpr* right) {
        return ETComparisonFactory::MakeNewComparison(
                   op, m_type.get(), &m_collation, SharedPtr<ETValueExpr>(new ETColumnRef(left, 1)),
                   SharedPtr<ETValueExpr>(new ETColumnRef(right, 0)), &m_functors, &m_collators, false)
            .release();
    }

    AutoPtr<Support::SqlTypeMetadata> m_type;
    DSI::DSICollation m_collation;
    DSIExtFunctorFactory m_functors;
    DSIExtCollatorFactory m_collators;
};

std::vector<JoinTables> JoinCases() {
    std::vector<JoinTables> cases = {
        {"ManyToManyWithNullKeys",
         {{1, 1}, {2, 1}, {3, 2}, {4, {}}, {5, 3}, {6, {}}},
         {{1, 10}, {1, 11}, {{}, 12}, {2, 13}, {4, 14}, {{}, 15}}},
        {"EmptyLeft", {}, {{1, 10}, {{}, 11}}},
        {"EmptyRight", {{1, 1}, {2, {}}}, {}},
        {"BothEmpty", {}, {}},
        {"OnlyNullKeys", {{1, {}}}, {{{}, 10}}},
    };
    // More right rows than a full outer join keeps flags for when the count is unknown.
    JoinTables large{"LargeRight", {{1, 0}, {2, 1500}, {3, {}}, {4, 2499}}, {}};
    for (int32_t i = 0; i < 2500; ++i) {
        large.right.push_back({i % 7 == 3 ? JoinValue() : JoinValue(i), i});
    }
    cases.push_back(std::move(large));
    return cases;
}

TEST_F(ETJoinTest, EveryKindGivesTheRowsOfAPlainNestedLoopAndAgainAfterReset) {
    for (const JoinTables& t : JoinCases()) {
        for (JoinKind kind : kJoinKinds) {
            for (int32_t op : {0, 1, 3, 4}) {
                if (kind == JoinKind::Cross && op != 0) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << t.name << " " << JoinKindName(kind) << " operator " << op);
                ScriptedRows* left = LeftRows(t);
                ScriptedRows* right = RightRows(t);
                // The count the right side reports must not matter, even when it cannot say.
                right->m_rowCount = -1;
                AutoPtr<ETJoin> join = MakeJoin(
                    kind, left, right, kind == JoinKind::Cross ? nullptr : KeyCondition(op, left, right));
                ASSERT_EQ(join->GetColumnCount(), 5);
                join->Open(0);
                const std::vector<JoinRow> expected = JoinReference(kind, op, t);
                EXPECT_EQ(JoinSorted(JoinDrain(*join)), expected);
                join->Reset();
                EXPECT_EQ(JoinSorted(JoinDrain(*join)), expected);
                join->Close();
            }
        }
    }
}

TEST_F(ETJoinTest, MatchesOfOneOuterRowComeInInnerOrderAndTheRightOuterJoinLoopsOverItsRightInput) {
    JoinTables t{"Order", {{1, 5}, {2, 6}}, {{5, 10}, {7, 11}, {5, 12}}};
    ScriptedRows* left = LeftRows(t);
    ScriptedRows* right = RightRows(t);
    AutoPtr<ETJoin> join = MakeJoin(JoinKind::Right, left, right, KeyCondition(0, left, right));
    join->Open(0);
    const std::vector<JoinRow> expected = {{1, 5, 5, 10, 1010}, {{}, {}, 7, 11, 1011}, {1, 5, 5, 12, 1012}};
    EXPECT_EQ(JoinDrain(*join), expected);
    // The right input is the outer one: read once; the left is read again for each right row.
    EXPECT_EQ(right->m_resets, 0);
    EXPECT_EQ(left->m_resets, 3);

    ScriptedRows* outer = LeftRows(t);
    ScriptedRows* inner = RightRows(t);
    AutoPtr<ETJoin> leftJoin = MakeJoin(JoinKind::Left, outer, inner, KeyCondition(0, outer, inner));
    leftJoin->Open(0);
    const std::vector<JoinRow> leftExpected = {{1, 5, 5, 10, 1010}, {1, 5, 5, 12, 1012}, {2, 6, {}, {}, {}}};
    EXPECT_EQ(JoinDrain(*leftJoin), leftExpected);
}

TEST_F(ETJoinTest, AFullOuterJoinReadAgainReportsTheRightRowsUnmatchedInThatPass) {
    JoinTables t{"Passes", {{1, 1}}, {{1, 10}, {2, 11}}};
    ScriptedRows* left = LeftRows(t);
    ScriptedRows* right = RightRows(t);
    AutoPtr<ETJoin> join = MakeJoin(JoinKind::Full, left, right, KeyCondition(0, left, right));
    join->Open(0);
    EXPECT_EQ(JoinSorted(JoinDrain(*join)), JoinReference(JoinKind::Full, 0, t));
    // As a correlated input would after a reset: other rows this time.
    t.left = {{2, 2}};
    left->m_rows = {{CellOf<int32_t>(2), CellOf<int32_t>(2)}};
    join->Reset();
    EXPECT_EQ(JoinSorted(JoinDrain(*join)), JoinReference(JoinKind::Full, 0, t));
}

struct JoinCountCase {
    JoinKind kind;
    size_t innerRows;
    int outerMoves;
    int innerResets;
    int innerMoves;
    int evaluations;
    size_t rows;
};

TEST_F(ETJoinTest, EachInputIsMovedAndRewoundAsTheLoopNeeds) {
    // Three outer rows, a condition that never holds (inner rows 2) or no inner rows at all.
    const JoinCountCase cases[] = {
        {JoinKind::Cross, 2, 4, 3, 9, 0, 6}, {JoinKind::Cross, 0, 4, 3, 3, 0, 0},
        {JoinKind::Inner, 2, 4, 3, 9, 6, 0}, {JoinKind::Inner, 0, 4, 3, 3, 0, 0},
        {JoinKind::Left, 2, 4, 3, 9, 6, 3},  {JoinKind::Left, 0, 4, 3, 3, 0, 3},
        {JoinKind::Right, 2, 3, 2, 8, 6, 2}, {JoinKind::Right, 0, 1, 0, 0, 0, 0},
        {JoinKind::Full, 2, 4, 4, 12, 6, 5}, {JoinKind::Full, 0, 4, 4, 4, 0, 3},
    };
    for (const JoinCountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << JoinKindName(c.kind) << " with " << c.innerRows << " right rows");
        auto* left = new ScriptedRows({CellOf<int32_t>(1), CellOf<int32_t>(2), CellOf<int32_t>(3)});
        std::vector<ScriptedCell> rightCells(c.innerRows, CellOf<int32_t>(9));
        auto* right = new ScriptedRows(rightCells);
        ScriptedCondition* condition = c.kind == JoinKind::Cross ? nullptr : new ScriptedCondition(ET_FALSE);
        AutoPtr<ETJoin> join = MakeJoin(c.kind, left, right, condition);
        // The loop reads the right input again per left row: tables below it must keep their rows.
        ScriptedRows* outer = c.kind == JoinKind::Right ? right : left;
        ScriptedRows* inner = c.kind == JoinKind::Right ? left : right;
        EXPECT_TRUE(inner->IsRescanned());
        EXPECT_FALSE(outer->IsRescanned());

        EXPECT_FALSE(join->IsOpen());
        join->Open(3);
        EXPECT_TRUE(join->IsOpen());
        EXPECT_EQ(left->m_cursorType, 3);
        EXPECT_EQ(right->m_cursorType, 3);
        EXPECT_EQ(JoinDrain(*join).size(), c.rows);
        EXPECT_EQ(outer->m_moves, c.outerMoves);
        EXPECT_EQ(inner->m_resets, c.innerResets);
        EXPECT_EQ(inner->m_moves, c.innerMoves);
        if (condition != nullptr) {
            EXPECT_EQ(condition->m_evaluations, c.evaluations);
            EXPECT_TRUE(condition->m_open);
        }
        EXPECT_EQ(outer->m_resets, 0);
        join->Reset();
        EXPECT_EQ(outer->m_resets, 1);
        join->Close();
        EXPECT_FALSE(left->m_open || right->m_open);
        EXPECT_FALSE(condition != nullptr && condition->m_open);
    }
}

TEST_F(ETJoinTest, ColumnsAreNumberedLeftInputFirstWhateverTheLoopOrder) {
    for (JoinKind kind : kJoinKinds) {
        SCOPED_TRACE(JoinKindName(kind));
        JoinTables t{"Columns", {}, {}};
        ScriptedRows* left = LeftRows(t);
        ScriptedRows* right = RightRows(t);
        AutoPtr<ETJoin> join =
            MakeJoin(kind, left, right, kind == JoinKind::Cross ? nullptr : new ScriptedCondition(ET_TRUE));
        for (uint16_t column = 0; column < 5; ++column) {
            EXPECT_TRUE(join->GetDataNeeded(column));
        }
        EXPECT_EQ(left->m_neededAsked, (std::vector<uint16_t>{0, 1}));
        EXPECT_EQ(right->m_neededAsked, (std::vector<uint16_t>{0, 1, 2}));
        Testing::ExpectInvalidArgument([&] { join->GetDataNeeded(5); });
        auto* named = new Testing::TextRows({u"a", u"b"}, {});
        auto* other = new Testing::TextRows({u"c", u"d", u"e"}, {});
        AutoPtr<ETJoin> described =
            MakeJoin(kind, named, other, kind == JoinKind::Cross ? nullptr : new ScriptedCondition(ET_TRUE));
        const std::vector<DSI::IColumn*> expected = {named->GetColumn(0), named->GetColumn(1),
                                                     other->GetColumn(0), other->GetColumn(1),
                                                     other->GetColumn(2)};
        for (uint16_t column = 0; column < 5; ++column) {
            EXPECT_EQ(described->GetColumn(column), expected[column]);
        }
        Testing::ExpectInvalidArgument([&] { described->GetColumn(5); });
        Testing::ExpectInvalidOperation([&] { join->GetColumns(); }, "GetColumns");
        EXPECT_TRUE(join->IsJoin());
        EXPECT_EQ(join->GetAsJoin(), join.get());
        // Children are the loop's outer input, then its inner one.
        ASSERT_EQ(join->GetNumChildren(), 2u);
        const bool swapped = kind == JoinKind::Right;
        EXPECT_EQ(join->GetChild(0), swapped ? static_cast<ETNode*>(right) : left);
        EXPECT_EQ(join->GetChild(1), swapped ? static_cast<ETNode*>(left) : right);
        Testing::ExpectInvalidArgument([&] { join->GetChild(2); });
    }
}

TEST_F(ETJoinTest, CrossJoinCountsItsRows) {
    auto* left = new ScriptedRows({{}, {}, {}});
    auto* right = new ScriptedRows({{}, {}, {}, {}});
    AutoPtr<ETJoin> join = MakeJoin(JoinKind::Cross, left, right, nullptr);
    EXPECT_EQ(join->GetRowCount(), 12);
    right->m_rowCount = -1;
    EXPECT_EQ(join->GetRowCount(), -1);
    left->m_rowCount = INT64_MAX;
    right->m_rowCount = 2;
    EXPECT_EQ(join->GetRowCount(), -1);

    // One row each; a braced single row would be ambiguous with the copy constructor.
    const std::vector<ScriptedCell> oneRow(1);
    AutoPtr<ETJoin> inner = MakeJoin(JoinKind::Inner, new ScriptedRows(oneRow), new ScriptedRows(oneRow),
                                     new ScriptedCondition(ET_TRUE));
    EXPECT_EQ(inner->GetRowCount(), -1);
}

TEST_F(ETJoinTest, BookmarksHoldTheOuterThenTheInnerPositionAndNeedBoth) {
    auto* left = new ScriptedRows({CellOf<int32_t>(1), CellOf<int32_t>(2)});
    auto* right = new ScriptedRows({CellOf<int32_t>(3), CellOf<int32_t>(4)});
    left->m_bookmarkSize = 8;
    right->m_bookmarkSize = 8;
    left->m_offsetSupported = true;
    AutoPtr<ETJoin> join = MakeJoin(JoinKind::Cross, left, right, nullptr);
    EXPECT_FALSE(join->IsOffsetSupported());
    right->m_offsetSupported = true;
    EXPECT_TRUE(join->IsOffsetSupported());
    join->Open(0);
    ETMoveRequest move;
    ASSERT_TRUE(join->Move(move));
    ASSERT_TRUE(join->Move(move));
    ASSERT_EQ(join->GetBookmarkSize(), 16);
    std::vector<uint8_t> bookmark(16);
    join->GetBookmark(bookmark.data());
    int64_t positions[2];
    std::memcpy(positions, bookmark.data(), sizeof(positions));
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(positions[1], 1);
    ASSERT_TRUE(join->Move(move));
    ASSERT_TRUE(join->GotoBookmark(bookmark.data()));
    ETDataRequest request = Testing::MakeRequest(kJoinInteger);
    join->RetrieveData(1, request);
    EXPECT_EQ(*static_cast<int32_t*>(request.GetSqlData()->GetBuffer()), 4);

    auto* without = new ScriptedRows({});
    auto* with = new ScriptedRows({});
    with->m_bookmarkSize = 8;
    AutoPtr<ETJoin> none = MakeJoin(JoinKind::Inner, with, without, new ScriptedCondition(ET_TRUE));
    EXPECT_EQ(none->GetBookmarkSize(), 0);
    EXPECT_FALSE(none->GotoBookmark(bookmark.data()));
}

// Records which visit operation a join's Accept reached.
class ETJoinVisitor : public ETNodeVisitor {
public:
    void VisitCrossJoin(ETCrossJoin*) override { m_seen += "cross "; }
    void VisitInnerJoin(ETInnerJoin*) override { m_seen += "inner "; }
    void VisitLeftOuterJoin(ETLeftOuterJoin*) override { m_seen += "left "; }
    void VisitRightOuterJoin(ETRightOuterJoin*) override { m_seen += "right "; }
    void VisitFullOuterJoin(ETFullOuterJoin*) override { m_seen += "full "; }
    std::string m_seen;
};

// Keeps the node a visitor that handles no join class is handed.
class ETJoinDefaultVisitor : public ETNodeVisitor {
public:
    void DefaultVisit(ETNode* node) override { m_node = node; }
    ETNode* m_node = nullptr;
};

TEST_F(ETJoinTest, EachKindNamesItselfAndAConditionIsRequiredWhereOneIsUsed) {
    struct Named {
        JoinKind kind;
        int32_t type;
        const char* log;
    } const named[] = {{JoinKind::Cross, 44, "ETCrossJoin"},
                       {JoinKind::Inner, 54, "ETInnerJoin"},
                       {JoinKind::Left, 55, "ETLeftOuterJoin"},
                       {JoinKind::Right, 58, "ETRightOuterJoin"},
                       {JoinKind::Full, 47, "ETFullOuterJoin"}};
    ETJoinVisitor visitor;
    for (const Named& n : named) {
        SCOPED_TRACE(n.log);
        AutoPtr<ETJoin> join = MakeJoin(n.kind, new ScriptedRows({}), new ScriptedRows({}),
                                        n.kind == JoinKind::Cross ? nullptr : new ScriptedCondition(ET_TRUE));
        EXPECT_EQ(join->GetNodeType(), n.type);
        EXPECT_EQ(Testing::Utf8(join->GetLogString()), n.log);
        join->Accept(visitor);
        ETJoinDefaultVisitor plain;
        join->Accept(plain);
        EXPECT_EQ(plain.m_node, static_cast<ETNode*>(join.get()));
        if (n.kind != JoinKind::Cross) {
            bool leftDeleted = false;
            bool rightDeleted = false;
            Testing::ExpectInvalidArgument([&] {
                MakeJoin(n.kind, new ScriptedRows({}, &leftDeleted), new ScriptedRows({}, &rightDeleted),
                         nullptr);
            });
            EXPECT_TRUE(leftDeleted && rightDeleted);
        }
        bool otherDeleted = false;
        Testing::ExpectInvalidArgument(
            [&] { MakeJoin(n.kind, nullptr, new ScriptedRows({}, &otherDeleted), nullptr); });
        EXPECT_TRUE(otherDeleted);
    }
    EXPECT_EQ(visitor.m_seen, "cross inner left right full ");
}

// Raises the cancel flag at its given move, as another thread would while the join runs.
class JoinCancelingRows : public ScriptedRows {
public:
    JoinCancelingRows(size_t rows, int cancelAt, SECancelFlag& flag)
        : ScriptedRows(std::vector<ScriptedCell>(rows, CellOf<int32_t>(1))),
          m_cancelAt(cancelAt),
          m_flag(flag) {}

protected:
    bool DoMove(ETMoveRequest& request) override {
        if (m_moves + 1 == m_cancelAt) {
            m_flag.store(true);
        }
        return ScriptedRows::DoMove(request);
    }

private:
    int m_cancelAt;
    SECancelFlag& m_flag;
};

TEST_F(ETJoinTest, ACancelStopsAJoinThatReadsManyPairsForOneRow) {
    constexpr int kCancelAt = 5000;
    for (JoinKind kind : kJoinKinds) {
        SCOPED_TRACE(JoinKindName(kind));
        SECancelFlag flag{false};
        // Nothing matches, so the join reads a million pairs, most of them within one Move; a cross
        // join has an empty right input and reads all of its left one within one Move.
        const bool cross = kind == JoinKind::Cross;
        auto* counted = new JoinCancelingRows(cross ? 100000 : 1000, kCancelAt, flag);
        auto* other = new ScriptedRows(std::vector<ScriptedCell>(cross ? 0 : 1000, CellOf<int32_t>(1)));
        // The counted input is the one read again and again, or the cross join's left one.
        const bool countedIsLeft = cross || kind == JoinKind::Right;
        ETRelationalExpr* left = countedIsLeft ? static_cast<ETRelationalExpr*>(counted) : other;
        ETRelationalExpr* right = countedIsLeft ? static_cast<ETRelationalExpr*>(other) : counted;
        AutoPtr<ETJoin> join =
            MakeJoin(kind, left, right, cross ? nullptr : new ScriptedCondition(ET_FALSE), &flag);
        join->Open(0);
        ETMoveRequest move;
        try {
            while (join->Move(move)) {
            }
            ADD_FAILURE() << "not canceled";
        } catch (const Support::ErrorException& e) {
            EXPECT_EQ(Testing::Utf8(e.GetMessageKeyOrText()), "OperationCanceled");
            EXPECT_EQ(static_cast<int>(e.GetDiagState()), 68);
        }
        EXPECT_EQ(counted->m_moves, kCancelAt);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
