#include "SQLEngine/Materializer/ETArithmeticExprMaterializer.h"

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/Materializer/ExpressionHarness.h"
#include "tests/SQLEngine/Materializer/ExpressionTestMaterializer.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using Testing::ExpressionHarness;

constexpr int32_t kArithmeticConvertNodeType = 19;

class ArithmeticMaterializerTest : public Testing::ExpressionMaterializerFixture {
protected:
    ArithmeticMaterializerTest() { m_harness.AddMixedTable(); }

    // The first select-list value of the statement and its execution node.
    SharedPtr<ETValueExpr> MaterializeSelected(const std::string& expression, AEValueExpr*& out_node) {
        AEStatement* statement = m_harness.Prepare("SELECT " + expression + " FROM t");
        out_node = ExpressionHarness::SelectedValueOf(statement);
        return m_materializer.MaterializeValueExpr(out_node);
    }
};

struct ArithmeticCase {
    const char* engine;
    const char* sqlite;
    bool asText;
};

TEST_F(ArithmeticMaterializerTest, ComputesEveryRowAsSqliteDoes) {
    const ArithmeticCase cases[] = {
        {"i + s", "i + s", false},
        {"i - b", "i - b", false},
        {"s * i", "s * i", false},
        {"b * 3 - i", "b * 3 - i", false},
        {"i * d", "i * d", false},
        {"d / s", "d / s", false},
        {"d - i / 2.0", "d - i / 2.0", false},
        {"i + 2.5", "i + 2.5", false},
        {"-s", "-s", false},
        {"-i", "-i", false},
        {"-b", "-b", false},
        {"-d", "-d", false},
        {"-(i + s)", "-(i + s)", false},
        {"v + 'x'", "v || 'x'", true},
        {"{d '2020-02-28'} + i", "date('2020-02-28', i || ' days')", true},
        {"i + {d '2020-02-28'}", "date('2020-02-28', i || ' days')", true},
        {"{d '2020-03-01'} - {d '2020-02-28'} + i", "julianday('2020-03-01') - julianday('2020-02-28') + i",
         false},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.engine);
        AEValueExpr* node = nullptr;
        SharedPtr<ETValueExpr> value = MaterializeSelected(c.engine, node);
        ASSERT_TRUE(value);
        EXPECT_EQ(m_harness.ReadPerRow(*node, value, c.asText),
                  m_harness.SqliteColumn(c.sqlite, "t", c.asText));
    }
}

TEST_F(ArithmeticMaterializerTest, ConvertsOperandsToTheResultTypeOnlyWhereTheNodeAsks) {
    struct Shape {
        const char* expression;
        bool leftConverted;
        bool rightConverted;
    };
    const Shape shapes[] = {
        // INTEGER + DECIMAL is DECIMAL: the INTEGER operand becomes a DECIMAL of its own digits, and the
        // DECIMAL keeps its own type, never cut to the result's.
        {"i + 2.5", true, false},
        {"2.5 / i", false, true},
        // INTEGER + INTEGER is BIGINT, so both are converted; two sums already of that type are not.
        {"i + i", true, true},
        {"(i + i) * (s + s)", false, false},
        {"(i + i) - s", false, true},
        // A date keeps its type, and so does the day count, though neither is the result type.
        {"{d '2020-02-28'} + i", false, false},
        {"s + {d '2020-02-28'}", false, false},
        {"{d '2020-02-28'} - 3", false, false},
        // An interval times or by a number keeps both types.
        {"{INTERVAL '3' DAY} * i", false, false},
        {"s * {INTERVAL '3' DAY}", false, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.expression);
        AEValueExpr* node = nullptr;
        SharedPtr<ETValueExpr> value = MaterializeSelected(shape.expression, node);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetChild(0)->GetNodeType() == kArithmeticConvertNodeType, shape.leftConverted);
        EXPECT_EQ(value->GetChild(1)->GetNodeType() == kArithmeticConvertNodeType, shape.rightConverted);
    }
}

TEST_F(ArithmeticMaterializerTest, BringsANegatedOperandToTheResultType) {
    for (const char* expression : {"-s", "-i", "-d", "-b"}) {
        SCOPED_TRACE(expression);
        AEValueExpr* node = nullptr;
        SharedPtr<ETValueExpr> value = MaterializeSelected(expression, node);
        ASSERT_TRUE(value);
        AEValueExpr* operand = node->GetChild(0)->GetAsValueExpr();
        const bool sameType = operand->GetMetadata()->GetSqlType() == node->GetMetadata()->GetSqlType();
        EXPECT_EQ(value->GetChild(0)->GetNodeType() == kArithmeticConvertNodeType, !sameType);
    }
}

TEST_F(ArithmeticMaterializerTest, RefusesAMissingMaterializerOrNode) {
    EXPECT_THROW(ETArithmeticExprMaterializer(nullptr), SEInvalidArgumentException);
    ETArithmeticExprMaterializer materializer(&m_materializer);
    EXPECT_THROW(materializer.MaterializeBinaryArithmeticExpr(nullptr, ET_ARITHMETIC_ADD),
                 SEInvalidArgumentException);
    EXPECT_THROW(materializer.MaterializeNegate(nullptr), SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
