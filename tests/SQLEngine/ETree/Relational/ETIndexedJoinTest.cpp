#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ScriptedCell;
using Testing::ScriptedRows;

// Both sides have the columns (n INTEGER, s VARCHAR(400), id INTEGER).
struct JoinSideRow {
    std::optional<int32_t> n;
    std::optional<std::string> s;
    int32_t id;
};
using JoinSide = std::vector<JoinSideRow>;

std::vector<std::vector<ScriptedCell>> JoinSideCells(const JoinSide& rows) {
    std::vector<std::vector<ScriptedCell>> cells;
    for (const JoinSideRow& row : rows) {
        cells.push_back({row.n ? CellOf(*row.n) : ScriptedCell(),
                         row.s ? ScriptedCell(*row.s) : ScriptedCell(), CellOf(row.id)});
    }
    return cells;
}

// What the join condition asks of a pair: a comparison of outer n with inner n (inner op outer), and
// with keysBoth also outer s equal to inner s byte for byte, stricter than the index, which gives
// trailing blanks no weight. NULL makes a comparison unknown.
enum class IndexedJoinOp { kEqual, kInnerGreater, kInnerGreaterOrEqual, kInnerLess, kInnerLessOrEqual };

class IndexedJoinKeyCondition : public ETBooleanExpr {
public:
    IndexedJoinKeyCondition(ETRelationalExpr* outer, ETRelationalExpr* inner, IndexedJoinOp op, bool keysBoth)
        : m_outer(outer), m_inner(inner), m_op(op), m_keysBoth(keysBoth) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"KeyPairCondition"; }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }

    ETBoolean Evaluate() override {
        const std::optional<int32_t> a = ReadN(*m_outer);
        const std::optional<int32_t> b = ReadN(*m_inner);
        if (!a || !b) {
            return ET_UNKNOWN;
        }
        bool holds = false;
        switch (m_op) {
        case IndexedJoinOp::kEqual:
            holds = *b == *a;
            break;
        case IndexedJoinOp::kInnerGreater:
            holds = *b > *a;
            break;
        case IndexedJoinOp::kInnerGreaterOrEqual:
            holds = *b >= *a;
            break;
        case IndexedJoinOp::kInnerLess:
            holds = *b < *a;
            break;
        case IndexedJoinOp::kInnerLessOrEqual:
            holds = *b <= *a;
            break;
        }
        if (!holds) {
            return ET_FALSE;
        }
        if (!m_keysBoth) {
            return ET_TRUE;
        }
        const std::optional<std::string> x = ReadS(*m_outer);
        const std::optional<std::string> y = ReadS(*m_inner);
        if (!x || !y) {
            return ET_UNKNOWN;
        }
        return *x == *y ? ET_TRUE : ET_FALSE;
    }

    static std::optional<int32_t> ReadN(ETRelationalExpr& side) {
        ETDataRequest request(4, false);
        request.ResetCell();
        side.RetrieveData(0, request);
        if (request.GetSqlData()->IsNull()) {
            return std::nullopt;
        }
        int32_t value = 0;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
        return value;
    }

    static std::optional<std::string> ReadS(ETRelationalExpr& side, uint16_t column = 1) {
        Support::AutoPtr<Support::SqlTypeMetadata> type =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(12, false, 0);
        type->SetLengthOrIntervalPrecision(400);
        ETDataRequest request(type.get(), true);
        request.SetMaxSize(-1);
        request.ResetCell();
        side.RetrieveData(column, request);
        Support::SqlData* data = request.GetSqlData();
        if (data->IsNull()) {
            return std::nullopt;
        }
        return std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }

private:
    ETRelationalExpr* m_outer;
    ETRelationalExpr* m_inner;
    IndexedJoinOp m_op;
    bool m_keysBoth;
    bool m_open = false;
};

enum class IndexedJoinKind { kInner, kLeftOuter, kRightOuter };

int32_t IndexedJoinSeekTypeOf(IndexedJoinOp op) {
    switch (op) {
    case IndexedJoinOp::kEqual:
        return ET_SEEK_EQUAL;
    case IndexedJoinOp::kInnerGreater:
        return ET_SEEK_GREATER;
    case IndexedJoinOp::kInnerGreaterOrEqual:
        return ET_SEEK_GREATER_OR_EQUAL;
    default:
        return ET_SEEK_FIRST_NOT_NULL;
    }
}

class ETIndexedJoinTest : public DSI::Testing::StorageFixture {
protected:
    ETIndexedJoinTest()
        : m_table(SharedPtr<DSIExtResultSet>(
              new Testing::TestTable(u"", u"", u"t",
                                     DSI::Testing::MakeColumns({{DSI::Testing::kInteger, u"n", 0},
                                                                {DSI::Testing::kVarChar, u"s", 400},
                                                                {DSI::Testing::kInteger, u"id", 0}})))) {}

    Support::SqlTypeMetadata* TypeOf(uint16_t column) { return m_table.GetColumn(column)->GetMetadata(); }

    // The join of the kind over the sides; indexed, the inner side is copied into an indexed result
    // keyed on n (and s with keysBoth).
    AutoPtr<ETJoin> MakeJoin(IndexedJoinKind kind, bool indexed, const JoinSide& outerRows,
                             const JoinSide& innerRows, IndexedJoinOp op, bool keysBoth) {
        auto* outer = new ScriptedRows(3, JoinSideCells(outerRows));
        m_innerChild = new ScriptedRows(3, JoinSideCells(innerRows));
        ETRelationalExpr* inner = m_innerChild;
        std::vector<ETValueExpr*> outerKeys;
        std::vector<Support::SqlTypeMetadata*> keyTypes;
        const uint16_t keyCount = keysBoth ? 2 : 1;
        m_keyNodes.clear();
        if (indexed) {
            auto* result =
                new ETIndexedResult(AutoPtr<ETRelationalExpr>(m_innerChild), &m_table, &m_provider, nullptr);
            std::vector<ETValueExpr*> innerKeys;
            std::vector<const DSI::DSICollation*> collations;
            for (uint16_t k = 0; k < keyCount; ++k) {
                m_keyNodes.emplace_back(new ETColumnRef(outer, k));
                outerKeys.push_back(m_keyNodes.back().Get());
                m_keyNodes.emplace_back(new ETColumnRef(m_innerChild, k));
                innerKeys.push_back(m_keyNodes.back().Get());
                keyTypes.push_back(TypeOf(k));
                collations.push_back(nullptr);
            }
            result->SetKeys(innerKeys, keyTypes, collations);
            inner = result;
        }
        AutoPtr<ETBooleanExpr> condition(new IndexedJoinKeyCondition(outer, inner, op, keysBoth));
        AutoPtr<ETRelationalExpr> o(outer);
        AutoPtr<ETRelationalExpr> i(inner);
        const int32_t seek = IndexedJoinSeekTypeOf(op);
        switch (kind) {
        case IndexedJoinKind::kInner:
            return indexed
                       ? AutoPtr<ETJoin>(new ETIndexedInnerJoin(
                             std::move(o), std::move(i), std::move(condition), outerKeys, keyTypes, seek))
                       : AutoPtr<ETJoin>(new ETInnerJoin(std::move(o), std::move(i), std::move(condition)));
        case IndexedJoinKind::kLeftOuter:
            return indexed ? AutoPtr<ETJoin>(new ETIndexedLeftOuterJoin(
                                 std::move(o), std::move(i), std::move(condition), outerKeys, keyTypes, seek))
                           : AutoPtr<ETJoin>(
                                 new ETLeftOuterJoin(std::move(o), std::move(i), std::move(condition)));
        case IndexedJoinKind::kRightOuter:
            // The inner input is the join's left one.
            return indexed ? AutoPtr<ETJoin>(new ETIndexedRightOuterJoin(
                                 std::move(i), std::move(o), std::move(condition), outerKeys, keyTypes, seek))
                           : AutoPtr<ETJoin>(
                                 new ETRightOuterJoin(std::move(i), std::move(o), std::move(condition)));
        }
        return AutoPtr<ETJoin>();
    }

    // An indexed inner join keyed on n, whose one probe key has the given types.
    AutoPtr<ETJoin> MakeJoinWithSeek(int32_t seekType,
                                     const std::vector<Support::SqlTypeMetadata*>& probeTypes) {
        auto* outer = new ScriptedRows(3, {});
        m_innerChild = new ScriptedRows(3, {});
        auto* result =
            new ETIndexedResult(AutoPtr<ETRelationalExpr>(m_innerChild), &m_table, &m_provider, nullptr);
        AutoPtr<ETRelationalExpr> o(outer);
        AutoPtr<ETRelationalExpr> i(result);
        m_keyNodes.clear();
        m_keyNodes.emplace_back(new ETColumnRef(outer, 0));
        m_keyNodes.emplace_back(new ETColumnRef(m_innerChild, 0));
        result->SetKeys({m_keyNodes[1].Get()}, {TypeOf(0)}, {nullptr});
        return AutoPtr<ETJoin>(new ETIndexedInnerJoin(
            std::move(o), std::move(i), AutoPtr<ETBooleanExpr>(new Testing::ScriptedCondition(ET_TRUE)),
            {m_keyNodes[0].Get()}, probeTypes, seekType));
    }

    // Every output row as text, sorted: the multiset of the join's rows.
    static std::vector<std::string> Drain(ETJoin& join) {
        std::vector<std::string> rows;
        ETMoveRequest next{2, 1};
        while (join.Move(next)) {
            std::string row;
            for (uint16_t side = 0; side < 2; ++side) {
                const auto base = static_cast<uint16_t>(side * 3);
                ETDataRequest n(4, false);
                n.ResetCell();
                join.RetrieveData(base, n);
                int32_t value = 0;
                std::memcpy(&value, n.GetSqlData()->GetBuffer(), sizeof value);
                row += n.GetSqlData()->IsNull() ? "-" : std::to_string(value);
                const std::optional<std::string> s =
                    IndexedJoinKeyCondition::ReadS(join, static_cast<uint16_t>(base + 1));
                row += "|" + (s ? *s : std::string("-"));
                n.ResetCell();
                join.RetrieveData(static_cast<uint16_t>(base + 2), n);
                std::memcpy(&value, n.GetSqlData()->GetBuffer(), sizeof value);
                row += "|" + (n.GetSqlData()->IsNull() ? std::string("-") : std::to_string(value)) + ";";
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    DSIExtCustomBehaviorProvider m_provider;
    AETable m_table;
    ScriptedRows* m_innerChild = nullptr;
    std::vector<SharedPtr<ETValueExpr>> m_keyNodes;
};

TEST_F(ETIndexedJoinTest, IndexedJoinsGiveTheRowsOfNestedLoopJoins) {
    const std::string shared(256, 'k');
    const JoinSide duplicates = {{1, "a", 10},          {2, "b", 11}, {2, "b ", 12}, {std::nullopt, "c", 13},
                                 {4, std::nullopt, 14}, {2, "b", 15}, {7, "d", 16}};
    const JoinSide probes = {{2, "b", 20}, {std::nullopt, "b", 21}, {3, "x", 22}, {2, "b", 23}, {4, "e", 24},
                             {7, "d", 25}, {-5, "a", 26},           {9, "z", 27}};
    // Keys the index counts equal ahead of the one the condition accepts, and long keys apart only past
    // byte 256.
    const JoinSide padded = {
        {1, "p  ", 30}, {1, "p ", 31}, {1, "p", 32}, {1, shared + "x", 33}, {1, shared + "y", 34}};
    const JoinSide padProbes = {{1, "p", 40}, {1, shared + "y", 41}, {1, "p  ", 42}};
    struct Case {
        const char* name;
        JoinSide outer;
        JoinSide inner;
        IndexedJoinOp op;
        bool keysBoth;
    };
    const Case cases[] = {
        {"EqualOnOneKey", probes, duplicates, IndexedJoinOp::kEqual, false},
        {"EqualOnTwoKeys", probes, duplicates, IndexedJoinOp::kEqual, true},
        {"BlankPaddedAndLongKeys", padProbes, padded, IndexedJoinOp::kEqual, true},
        {"InnerGreater", probes, duplicates, IndexedJoinOp::kInnerGreater, false},
        {"InnerGreaterOrEqual", probes, duplicates, IndexedJoinOp::kInnerGreaterOrEqual, false},
        {"InnerLess", probes, duplicates, IndexedJoinOp::kInnerLess, false},
        {"InnerLessOrEqual", probes, duplicates, IndexedJoinOp::kInnerLessOrEqual, false},
        {"EmptyInner", probes, {}, IndexedJoinOp::kEqual, false},
        {"EmptyOuter", {}, duplicates, IndexedJoinOp::kEqual, true},
        {"NoKeyMatches", {{100, "q", 50}}, duplicates, IndexedJoinOp::kEqual, false},
    };
    for (const Case& c : cases) {
        for (const IndexedJoinKind kind :
             {IndexedJoinKind::kInner, IndexedJoinKind::kLeftOuter, IndexedJoinKind::kRightOuter}) {
            SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(static_cast<int>(kind)));
            AutoPtr<ETJoin> nested = MakeJoin(kind, false, c.outer, c.inner, c.op, c.keysBoth);
            nested->Open(0);
            const std::vector<std::string> expected = Drain(*nested);
            AutoPtr<ETJoin> indexed = MakeJoin(kind, true, c.outer, c.inner, c.op, c.keysBoth);
            indexed->Open(0);
            EXPECT_EQ(Drain(*indexed), expected);
            // The inner input is read once, however many outer rows probe it.
            EXPECT_EQ(m_innerChild->m_opens, 1);
            EXPECT_LE(m_innerChild->m_moves, static_cast<int>(c.inner.size()) + 1);
            // A second pass after a reset gives the same rows from the index.
            indexed->Reset();
            EXPECT_EQ(Drain(*indexed), expected);
            indexed->Close();
        }
    }
}

// Columns above a join (a WHERE, an enclosing join's condition) read the indexed input itself, not
// the join: on a padded row it must read NULL, whether the probe key was NULL, matched nothing, or
// walked past its key after rows that did match.
TEST_F(ETIndexedJoinTest, PaddedRowsReadNullFromTheIndexedInput) {
    const JoinSide inner = {{2, "x", 10}, {2, "y", 11}, {5, "f", 12}, {std::nullopt, "n", 13}};
    const JoinSide outer = {{2, "a", 1}, {std::nullopt, "b", 2}, {5, "c", 3}, {4, "d", 4}, {9, "e", 5}};
    AutoPtr<ETJoin> join =
        MakeJoin(IndexedJoinKind::kLeftOuter, true, outer, inner, IndexedJoinOp::kEqual, false);
    join->Open(0);
    ETRelationalExpr* indexed = join->GetRightOperand();
    std::vector<std::string> rows;
    ETMoveRequest next{2, 1};
    while (join->Move(next)) {
        std::string row;
        for (ETRelationalExpr* source : {static_cast<ETRelationalExpr*>(join.get()), indexed}) {
            ETDataRequest id(4, false);
            id.ResetCell();
            source->RetrieveData(source == indexed ? 2 : 5, id);
            int32_t value = 0;
            std::memcpy(&value, id.GetSqlData()->GetBuffer(), sizeof value);
            row += (id.GetSqlData()->IsNull() ? std::string("-") : std::to_string(value)) + ";";
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"10;10;", "11;11;", "-;-;", "12;12;", "-;-;", "-;-;"}));
    join->Close();
}

TEST_F(ETIndexedJoinTest, NodesNameThemselvesAndRefuseMisuse) {
    const JoinSide rows = {{1, "a", 1}};
    AutoPtr<ETJoin> inner = MakeJoin(IndexedJoinKind::kInner, true, rows, rows, IndexedJoinOp::kEqual, false);
    AutoPtr<ETJoin> left =
        MakeJoin(IndexedJoinKind::kLeftOuter, true, rows, rows, IndexedJoinOp::kEqual, false);
    AutoPtr<ETJoin> right =
        MakeJoin(IndexedJoinKind::kRightOuter, true, rows, rows, IndexedJoinOp::kEqual, false);
    EXPECT_EQ(inner->GetNodeType(), 49);
    EXPECT_EQ(left->GetNodeType(), 50);
    EXPECT_EQ(right->GetNodeType(), 53);
    EXPECT_EQ(Testing::Utf8(ETTreeLog::GetTreeText(right.get())),
              "ETIndexedRightOuterJoin\r\n    ScriptedRows\r\n    ETIndexedResult\r\n        ScriptedRows");
    EXPECT_FALSE(inner->GetRightOperand()->IsRescanned());

    const auto refuse = [&](auto make) { EXPECT_THROW(make(), SEInvalidArgumentException); };
    // A plain inner input, a seek type a join does not use, and key lists of different lengths.
    refuse([&] {
        auto* outer = new ScriptedRows(3, {});
        SharedPtr<ETValueExpr> ref(new ETColumnRef(outer, 0));
        ETIndexedInnerJoin(AutoPtr<ETRelationalExpr>(outer),
                           AutoPtr<ETRelationalExpr>(new ScriptedRows(3, {})),
                           AutoPtr<ETBooleanExpr>(new Testing::ScriptedCondition(ET_TRUE)), {ref.Get()},
                           {TypeOf(0)}, ET_SEEK_EQUAL);
    });
    for (const int32_t seek : {0, 2, 6}) {
        refuse([&] { MakeJoinWithSeek(seek, {TypeOf(0)}); });
    }
    refuse([&] { MakeJoinWithSeek(ET_SEEK_EQUAL, {TypeOf(0), TypeOf(2)}); });
    // Probe keys that the index does not hold alike are refused when the join opens.
    AutoPtr<ETJoin> mismatched = MakeJoinWithSeek(ET_SEEK_EQUAL, {TypeOf(1)});
    EXPECT_THROW(mismatched->Open(0), SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
