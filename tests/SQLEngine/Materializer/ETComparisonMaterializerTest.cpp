#include "SQLEngine/Materializer/ETComparisonMaterializer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/Materializer/ExpressionHarness.h"
#include "tests/SQLEngine/Materializer/ExpressionTestMaterializer.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::ExpressionHarness;
using Testing::HarnessValue;

constexpr int32_t kComparisonNodeType = 5;
constexpr int32_t kOrNodeType = 12;
constexpr int32_t kConvertNodeType = 19;
constexpr int32_t kColumnRefNodeType = 18;
constexpr int32_t kQuantifiedNodeType = 13;
constexpr int32_t kInSubqueryNodeType = 7;
constexpr int32_t kRelationalConvertNodeType = 43;
constexpr int32_t kInValueListNodeType = 8;

// Conditions over the harness table of every family the comparison converts between.
class ComparisonMaterializerTest : public Testing::ExpressionMaterializerFixture {
protected:
    ComparisonMaterializerTest() {
        m_harness.AddMixedTable();
        m_harness.AddTable(
            "r",
            {{u"y", "y", DSI::Testing::kInteger},
             {u"z", "z", DSI::Testing::kDouble},
             {u"w", "w", DSI::Testing::kVarChar, 10}},
            {{"1", "1.0", "'a'"}, {"7", "2.5", "'b'"}, {"NULL", "NULL", "NULL"}, {"-7", "7.25", "'B'"}});
    }

    AutoPtr<ETBooleanExpr> MaterializeWhere(const std::string& condition) {
        AEStatement* statement = m_harness.Prepare("SELECT i FROM t WHERE " + condition);
        return m_materializer.MaterializeBooleanExpr(ExpressionHarness::WhereOf(statement));
    }
};

// A data engine whose equality of INTEGER values is its own (NULL on either side unknown); it records
// the operator codes it is asked for and supplies nothing else.
class InListEqualityFunctors : public DSIExtFunctorFactory {
public:
    AutoPtr<DSIExtBinaryFunctor> CreateComparisonFunctor(int32_t operatorCode,
                                                         const Support::SqlTypeMetadata&,
                                                         const DSI::DSICollation*,
                                                         ICollatorFactory*) override {
        m_codes.push_back(operatorCode);
        return AutoPtr<DSIExtBinaryFunctor>(new Equality);
    }
    std::vector<int32_t> m_codes;

private:
    class Equality : public DSIExtBinaryFunctor {
    public:
        ETBoolean Evaluate() override {
            Support::SqlData* left = GetLeftDataRequest()->GetSqlData();
            Support::SqlData* right = GetRightDataRequest()->GetSqlData();
            if (left->IsNull() || right->IsNull()) {
                return ET_UNKNOWN;
            }
            return *static_cast<int32_t*>(left->GetBuffer()) == *static_cast<int32_t*>(right->GetBuffer())
                       ? ET_TRUE
                       : ET_FALSE;
        }
    };
};

class InListEqualityProvider : public DSIExtCustomBehaviorProvider {
public:
    explicit InListEqualityProvider(InListEqualityFunctors* functors) {
        InitializeCollatorFactory();
        SetFunctorFactory(AutoPtr<IFunctorFactory>(functors));
    }
};

// The statement context of a data engine with that equality.
class InListEqualityContext : public DSIExtDataEngineContext {
public:
    InListEqualityContext(Testing::TestEngine& engine, InListEqualityFunctors* functors)
        : DSIExtDataEngineContext(&engine.Statement(), &engine.Engine()), m_provider(functors) {}
    DSIExtCustomBehaviorProvider* GetCustomBehaviorProvider() override { return &m_provider; }

private:
    InListEqualityProvider m_provider;
};

struct ComparisonCase {
    const char* engine;
    // SQLite's form where it differs: its text comparison keeps trailing blanks unless told otherwise.
    const char* sqlite;
};

TEST_F(ComparisonMaterializerTest, DecidesEveryRowAsSqliteDoes) {
    const ComparisonCase cases[] = {
        {"i = 1", nullptr},
        {"i <> 1", nullptr},
        {"i > s", nullptr},
        {"i >= s", nullptr},
        {"s < i", nullptr},
        {"s <= i", nullptr},
        {"i = b", nullptr},
        {"b > i", nullptr},
        {"b = 5000000000", nullptr},
        {"b < -4999999999", nullptr},
        {"d = i", nullptr},
        {"d < s", nullptr},
        {"d >= 2.5", nullptr},
        {"i > 1.5", nullptr},
        {"d = 0", nullptr},
        {"s <> d", nullptr},
        {"v = 'b'", "v = 'b' COLLATE RTRIM"},
        {"v > 'a'", "v > 'a' COLLATE RTRIM"},
        {"v < 'B'", nullptr},
        {"v <> ''", "v <> '' COLLATE RTRIM"},
        {"v >= 'ab'", nullptr},
        {"i = NULL", nullptr},
        {"i IN (1, 2, 7)", nullptr},
        {"i IN (-7)", nullptr},
        {"b IN (5000000000, 1)", nullptr},
        {"d IN (1, 2.5, 7.25)", nullptr},
        {"s IN (2, 2.5)", nullptr},
        {"v IN ('a', 'B', 'b')", "v COLLATE RTRIM IN ('a', 'B', 'b')"},
        {"i IN (1, NULL)", nullptr},
        {"i NOT IN (1, 2)", nullptr},
        {"i NOT IN (1, NULL)", nullptr},
        {"NOT (d = 0)", nullptr},
        {"i IN (SELECT y FROM r)", nullptr},
        {"d IN (SELECT y FROM r)", nullptr},
        {"b IN (SELECT z FROM r WHERE z > 2)", nullptr},
        {"i NOT IN (SELECT y FROM r)", nullptr},
        {"i NOT IN (SELECT y FROM r WHERE y > -100)", nullptr},
        {"i IN (SELECT y FROM r WHERE y > 100)", nullptr},
        {"s IN (SELECT y FROM r WHERE y <> i)", nullptr},
        {"v IN (SELECT w FROM r)", "v COLLATE RTRIM IN (SELECT w FROM r)"},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.engine);
        AutoPtr<ETBooleanExpr> condition = MaterializeWhere(c.engine);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(m_harness.EvaluatePerRow(*condition),
                  m_harness.SqliteColumn(c.sqlite != nullptr ? c.sqlite : c.engine, "t"));
    }
}

// x op ANY or ALL over r's column y, z or w, with an optional filter on r.
struct QuantifiedCase {
    const char* left;
    const char* op;
    bool all;
    const char* column;
    const char* filter;
};

// The quantified comparison in SQLite's terms: true, false or unknown as some row makes x op y true,
// false or unknown.
std::string SqliteQuantified(const QuantifiedCase& c) {
    // Text compares without trailing blanks here, as SQLite's RTRIM collation does.
    const char* collation = std::string(c.column) == "w" ? " COLLATE RTRIM" : "";
    const std::string compared = std::string("(") + c.left + " " + c.op + " " + c.column + collation + ")";
    const std::string rows =
        std::string("SELECT 1 FROM r WHERE ") + (c.filter != nullptr ? c.filter : "1") + " AND ";
    const std::string decisive = c.all ? "NOT " + compared : compared;
    return "CASE WHEN EXISTS (" + rows + decisive + ") THEN " + (c.all ? "0" : "1") + " WHEN EXISTS (" +
           rows + compared + " IS NULL) THEN NULL ELSE " + (c.all ? "1" : "0") + " END";
}

TEST_F(ComparisonMaterializerTest, DecidesQuantifiedComparisonsAsTheirDefinition) {
    const QuantifiedCase cases[] = {
        {"i", ">", false, "y", nullptr},
        {"i", "=", false, "y", nullptr},
        {"d", "<", false, "y", nullptr},
        {"s", "<>", false, "z", nullptr},
        {"i", "<=", false, "y", "y > 100"},
        {"i", ">", true, "y", nullptr},
        {"i", ">=", true, "y", "y > -100"},
        {"d", "<=", true, "z", nullptr},
        {"i", "<>", true, "y", "y > -100"},
        {"b", "<", true, "y", "y > 100"},
        {"v", "=", false, "w", nullptr},
        // Correlated with the outer row.
        {"s", "<", false, "y", "y <> i"},
        {"s", ">=", true, "y", "y <> i"},
    };
    for (const QuantifiedCase& c : cases) {
        const std::string engine = std::string(c.left) + " " + c.op + (c.all ? " ALL" : " ANY") +
                                   " (SELECT " + c.column + " FROM r" +
                                   (c.filter != nullptr ? std::string(" WHERE ") + c.filter : "") + ")";
        SCOPED_TRACE(engine);
        AutoPtr<ETBooleanExpr> condition = MaterializeWhere(engine);
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(m_harness.EvaluatePerRow(*condition), m_harness.SqliteColumn(SqliteQuantified(c), "t"));
    }
}

TEST_F(ComparisonMaterializerTest, ConvertsASubqueryColumnOnlyWhenItsTypeDiffers) {
    struct Shape {
        const char* condition;
        int32_t node;
        bool converted;
    };
    const Shape shapes[] = {
        {"d > ALL (SELECT y FROM r)", kQuantifiedNodeType, true},
        {"i > ALL (SELECT y FROM r)", kQuantifiedNodeType, false},
        {"i = ANY (SELECT y FROM r)", kQuantifiedNodeType, false},
        {"d IN (SELECT y FROM r)", kInSubqueryNodeType, true},
        {"i IN (SELECT y FROM r)", kInSubqueryNodeType, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.condition);
        AutoPtr<ETBooleanExpr> condition = MaterializeWhere(shape.condition);
        ASSERT_EQ(condition->GetNodeType(), shape.node);
        EXPECT_EQ(condition->GetChild(1)->GetNodeType() == kRelationalConvertNodeType, shape.converted);
    }
}

TEST_F(ComparisonMaterializerTest, ConvertsOnlyTheOperandNotOfTheComparisonType) {
    // INTEGER against DOUBLE compares as DOUBLE: the column of the other type gets the conversion.
    AutoPtr<ETBooleanExpr> mixed = MaterializeWhere("i < d");
    ASSERT_EQ(mixed->GetNodeType(), kComparisonNodeType);
    EXPECT_EQ(mixed->GetChild(0)->GetNodeType(), kConvertNodeType);
    EXPECT_EQ(mixed->GetChild(1)->GetNodeType(), kColumnRefNodeType);

    AutoPtr<ETBooleanExpr> alike = MaterializeWhere("i >= i");
    EXPECT_EQ(alike->GetChild(0)->GetNodeType(), kColumnRefNodeType);
    EXPECT_EQ(alike->GetChild(1)->GetNodeType(), kColumnRefNodeType);
}

TEST_F(ComparisonMaterializerTest, TurnsAnInListIntoLeftDeepEqualitiesOverOneOperand) {
    AutoPtr<ETBooleanExpr> single = MaterializeWhere("i IN (7)");
    EXPECT_EQ(single->GetNodeType(), kComparisonNodeType);

    AutoPtr<ETBooleanExpr> three = MaterializeWhere("d IN (1, 2.5, i)");
    ASSERT_EQ(three->GetNodeType(), kOrNodeType);
    ETNode* inner = three->GetChild(0);
    ASSERT_EQ(inner->GetNodeType(), kOrNodeType);
    ETNode* first = inner->GetChild(0);
    ETNode* second = inner->GetChild(1);
    ETNode* third = three->GetChild(1);
    for (ETNode* equality : {first, second, third}) {
        ASSERT_EQ(equality->GetNodeType(), kComparisonNodeType);
        EXPECT_EQ(equality->GetChild(0), first->GetChild(0));
    }
    // The INTEGER column among the values is converted on its own; the DOUBLE ones are not.
    EXPECT_EQ(third->GetChild(1)->GetNodeType(), kConvertNodeType);
}

TEST_F(ComparisonMaterializerTest, HandsAnInListToTheDataEnginesEqualityWhenItHasOne) {
    auto* functors = new InListEqualityFunctors;
    Testing::ExpressionTestExecutor executor(
        m_harness, Support::SharedPtr<DSIExtDataEngineContext>(
                       new InListEqualityContext(m_harness.Engine().Test(), functors)));
    Testing::ExpressionTestMaterializer materializer(executor.GetExecutorContext(), &m_harness);
    const char* const condition = "i IN (1, 7, NULL, s)";
    AEStatement* statement = m_harness.Prepare(std::string("SELECT i FROM t WHERE ") + condition);
    AutoPtr<ETBooleanExpr> in = materializer.MaterializeBooleanExpr(ExpressionHarness::WhereOf(statement));

    ASSERT_EQ(in->GetNodeType(), kInValueListNodeType);
    EXPECT_EQ(functors->m_codes, std::vector<int32_t>{AE_COMPARISON_EQ});
    ETNode* values = in->GetChild(1);
    ASSERT_EQ(values->GetNumChildren(), 4u);
    // In list order, each converted on its own: the INTEGER column compared needs nothing, the SMALLINT
    // one among the values does.
    EXPECT_EQ(in->GetChild(0)->GetNodeType(), kColumnRefNodeType);
    EXPECT_EQ(values->GetChild(3)->GetNodeType(), kConvertNodeType);
    EXPECT_EQ(m_harness.EvaluatePerRow(*in), m_harness.SqliteColumn(condition, "t"));
}

TEST_F(ComparisonMaterializerTest, CountsNullAsEmptyTextWhenTheDataEngineSaysSo) {
    m_harness.Engine().Test().SetEngineSwitch(0, u"Y");
    Testing::ExpressionTestExecutor executor(m_harness);
    Testing::ExpressionTestMaterializer materializer(executor.GetExecutorContext(), &m_harness);
    struct NullAsEmptyCase {
        const char* condition;
        // Per row of v: 'a', 'b ', NULL, 'B', '', 'ab', 'xyz'. NULL, empty and blank values are equal; a
        // NULL is never related to a non-empty value, and nothing is unknown.
        std::vector<int> expected;
    };
    const NullAsEmptyCase cases[] = {
        {"v = ''", {0, 0, 1, 0, 1, 0, 0}},         {"v = ' '", {0, 0, 1, 0, 1, 0, 0}},
        {"v <> 'a'", {0, 1, 0, 1, 1, 1, 1}},       {"v < 'b'", {1, 0, 0, 1, 1, 1, 0}},
        {"v IN ('a', '')", {1, 0, 1, 0, 1, 0, 0}},
    };
    for (const NullAsEmptyCase& c : cases) {
        SCOPED_TRACE(c.condition);
        AEStatement* statement = m_harness.Prepare(std::string("SELECT i FROM t WHERE ") + c.condition);
        AutoPtr<ETBooleanExpr> condition =
            materializer.MaterializeBooleanExpr(ExpressionHarness::WhereOf(statement));
        std::vector<HarnessValue> expected;
        for (int truth : c.expected) {
            expected.push_back(Testing::HarnessTruth(truth == 1 ? ET_TRUE : ET_FALSE));
        }
        EXPECT_EQ(m_harness.EvaluatePerRow(*condition), expected);
    }
}

TEST_F(ComparisonMaterializerTest, RefusesRowValuesOfSeveralElementsBeforeBuildingAnything) {
    auto pair = [] {
        AutoPtr<AEValueList> list(new AEValueList());
        list->AddNode(Testing::IntLiteral(u"1"));
        list->AddNode(Testing::IntLiteral(u"2"));
        return list;
    };
    auto one = [] {
        AutoPtr<AEValueList> list(new AEValueList());
        list->AddNode(Testing::IntLiteral(u"1"));
        return list;
    };
    DSIExtDataEngineContext* context = m_executor.GetExecutorContext()->GetDataEngineContext();
    ETComparisonMaterializer materializer(&m_materializer);
    for (auto [left, right] : {std::pair{true, true}, std::pair{false, true}, std::pair{true, false}}) {
        AEComparison comparison(context, AE_COMPARISON_EQ, left ? pair() : one(), right ? pair() : one());
        Testing::ExpectEngineError([&] { materializer.MaterializeComparison(&comparison); },
                                   "RowConstructorNotSupported");
    }
    AutoPtr<AEValueList> values(new AEValueList());
    values->AddNode(Testing::IntLiteral(u"3"));
    AEInPredicate in(context, pair(), AutoPtr<AENode>(values.release()));
    Testing::ExpectEngineError([&] { materializer.MaterializeInPredicate(&in); },
                               "RowConstructorNotSupported");
}

TEST_F(ComparisonMaterializerTest, RefusesAMissingMaterializerOrNode) {
    EXPECT_THROW(ETComparisonMaterializer(nullptr), SEInvalidArgumentException);
    ETComparisonMaterializer materializer(&m_materializer);
    EXPECT_THROW(materializer.MaterializeComparison(nullptr), SEInvalidArgumentException);
    EXPECT_THROW(materializer.MaterializeQuantifiedComparison(nullptr), SEInvalidArgumentException);
    EXPECT_THROW(materializer.MaterializeInPredicate(nullptr), SEInvalidArgumentException);
}

}  // namespace
}  // namespace Orvex::SQLEngine
