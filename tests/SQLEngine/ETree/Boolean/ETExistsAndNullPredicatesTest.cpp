#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "tests/SQLEngine/ETree/Boolean/ComparisonFactoryFixture.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::ComparisonType;
using Testing::ScriptedCell;
using Testing::ScriptedRows;
using Testing::ScriptedTextCell;
using Testing::ScriptedValue;

// The scripted subquery's rows stand for what it yields under each outer row in turn; the node must
// reset it before every evaluation or a second outer row would see the first one's exhausted cursor.
TEST(ETExistsPredicate, ResetsTheSubqueryForEveryOuterRowAndIsNeverUnknown) {
    auto* subquery = new ScriptedRows({});
    ETExistsPredicate node{AutoPtr<ETRelationalExpr>(subquery)};
    node.Open();
    EXPECT_TRUE(subquery->m_open);
    EXPECT_EQ(subquery->m_cursorType, 0);

    struct OuterRow {
        std::vector<ScriptedCell> subqueryRows;
        ETBoolean expected;
    };
    const OuterRow outerRows[] = {
        {{CellOf<int32_t>(1), CellOf<int32_t>(2)}, ET_TRUE},
        {{}, ET_FALSE},
        {{std::nullopt}, ET_TRUE},  // a row of NULLs is a row
        {{CellOf<int32_t>(3)}, ET_TRUE},
        {{CellOf<int32_t>(3)}, ET_TRUE},
    };
    int evaluations = 0;
    for (const OuterRow& outer : outerRows) {
        SCOPED_TRACE(evaluations);
        subquery->SetRows(outer.subqueryRows);
        EXPECT_EQ(node.Evaluate(), outer.expected);
        ++evaluations;
        EXPECT_EQ(subquery->m_resets, evaluations);
        EXPECT_EQ(subquery->m_moves, evaluations);  // one move, whatever the subquery holds
    }
    EXPECT_EQ(subquery->m_retrievals, 0);
    node.Close();
    EXPECT_FALSE(node.IsOpen());
}

TEST(ETNullPredicate, IsNeverUnknownAndCountsEmptyAsNullOnlyWhenAsked) {
    struct NullCase {
        int16_t sqlType;
        ScriptedCell value;
        bool emptyIsNull;
        ETBoolean expected;
    };
    const NullCase cases[] = {
        {4, std::nullopt, false, ET_TRUE},
        {4, CellOf<int32_t>(0), false, ET_FALSE},
        {4, CellOf<int32_t>(0), true, ET_FALSE},
        {12, ScriptedTextCell(""), false, ET_FALSE},
        {12, ScriptedTextCell(""), true, ET_TRUE},
        {12, ScriptedTextCell(" "), true, ET_FALSE},
        {12, std::nullopt, true, ET_TRUE},
        {-3, ScriptedTextCell(""), false, ET_FALSE},
        {-3, ScriptedTextCell(""), true, ET_TRUE},
        {-3, ScriptedTextCell(std::string(1, '\0')), true, ET_FALSE},
    };
    for (const NullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.sqlType << " empty-is-NULL " << c.emptyIsNull
                                        << " value " << (c.value ? *c.value : "NULL"));
        AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(c.sqlType);
        auto* value = new ScriptedValue(c.value);
        SharedPtr<ETValueExpr> shared(value);
        auto* predicate = new ETNullPredicate(type.get(), shared, c.emptyIsNull);
        // The request keeps its own type: the caller's may go before the node does.
        type.reset();
        EXPECT_EQ(predicate->Evaluate(), c.expected);
        ETNot negation{AutoPtr<ETBooleanExpr>(predicate)};
        EXPECT_EQ(negation.Evaluate(), !c.expected);
        // A value that leaves the NULL flag alone must not carry the last row's NULL into this one.
        value->Set(c.sqlType == 4 ? CellOf<int32_t>(7) : ScriptedTextCell("x"));
        EXPECT_EQ(predicate->Evaluate(), ET_FALSE);
    }
}

TEST(ETExistsAndNullPredicates, RefuseAMissingOperand) {
    EXPECT_THROW(ETExistsPredicate{AutoPtr<ETRelationalExpr>()}, SEInvalidArgumentException);
    AutoPtr<Support::SqlTypeMetadata> type = ComparisonType(4);
    EXPECT_THROW(ETNullPredicate(type.get(), SharedPtr<ETValueExpr>(), false), SEInvalidArgumentException);
    EXPECT_THROW(ETNullPredicate(nullptr, SharedPtr<ETValueExpr>(new ScriptedValue()), false),
                 SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
