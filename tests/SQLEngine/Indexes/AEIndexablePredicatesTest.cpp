#include <sqlext.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/TestTable.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"

namespace Orvex::SQLEngine::IndexablePredicateTesting {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Value = SharedPtr<AEValueExpr>;

// Columns of the filtered table, by number.
constexpr const char* kPredicateColumnNames[] = {"a", "b", "g", "c", "d"};

class AEIndexablePredicates : public ::testing::Test {
public:
    AEIndexablePredicates() {
        AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"a"));
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"b"));
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kInteger, u"g"));
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kChar, u"c", 5));
        columns->AddColumn(DSI::Testing::MakeColumn(DSI::Testing::kTypeDate, u"d"));
        m_table.reset(new AETable(
            SharedPtr<DSIExtResultSet>(new Testing::TestTable(u"", u"", u"t", std::move(columns)))));
        m_other = Testing::MakeTableNode(u"u", {u"x"});
    }

    Value Col(uint16_t column) { return Testing::MakeColumnRef(m_table.get(), column); }
    Value OtherCol() { return Testing::MakeColumnRef(m_other.get(), 0); }
    static Value Int(const char16_t* text) { return Testing::IntLiteral(text); }

    static AutoPtr<AEValueList> Row(std::vector<Value> values) {
        AutoPtr<AEValueList> list(new AEValueList());
        for (Value& value : values) {
            list->AddNode(std::move(value));
        }
        return list;
    }
    AEBooleanExpr* Compare(Value left, int32_t op, Value right) {
        return Keep(new AEComparison(m_context.get(), op, Row({std::move(left)}), Row({std::move(right)})));
    }
    AEBooleanExpr* IsNull(Value value) { return Keep(new AENullPredicate(Row({std::move(value)}))); }
    AEBooleanExpr* Not(AEBooleanExpr* operand) {
        // The NOT takes the operand over from the list of kept conjuncts.
        for (auto& kept : m_kept) {
            if (kept.get() == operand) {
                kept.release();
            }
        }
        return Keep(new AENot(AutoPtr<AEBooleanExpr>(operand)));
    }
    AEBooleanExpr* Keep(AEBooleanExpr* node) {
        m_kept.emplace_back(node);
        return node;
    }

    // One line per predicate: the column, then "=", "null", "notnull" or the bounds, each conjunct named
    // by its place in the input list.
    std::vector<std::string> Extract(const std::vector<AEBooleanExpr*>& conjuncts) {
        AEIndexablePredicateList output;
        AEIndexUtilities::ExtractIndexablePredicates(m_table.get(), conjuncts, output);
        std::vector<std::string> lines;
        for (const auto& predicate : output) {
            lines.push_back(Describe(*predicate, conjuncts));
        }
        return lines;
    }

    static std::string Describe(AEIndexablePredicate& predicate,
                                const std::vector<AEBooleanExpr*>& conjuncts) {
        const auto place = [&](const AEBooleanExpr* conjunct) {
            for (size_t i = 0; i < conjuncts.size(); ++i) {
                if (conjuncts[i] == conjunct) {
                    return "@" + std::to_string(i);
                }
            }
            return std::string("@?");
        };
        std::string line = kPredicateColumnNames[predicate.GetColumn()];
        const std::vector<AEBooleanExpr*>& covered = predicate.GetComparisons();
        switch (predicate.GetPredicateKind()) {
        case AE_PREDICATE_EQUALITY:
            return line + " =" + place(covered.at(0));
        case AE_PREDICATE_NULL_TEST:
            return line + " null" + place(covered.at(0));
        case AE_PREDICATE_NOT_NULL_TEST:
            return line + " notnull" + place(covered.at(0));
        default:
            break;
        }
        AERangePredicate* range = predicate.GetAsRangePredicate();
        std::vector<std::string> bounds;
        if (const AERangeBound* lower = range->GetLowerBound()) {
            bounds.push_back((lower->m_isInclusive ? ">=" : ">") + place(lower->m_comparison));
        }
        if (const AERangeBound* upper = range->GetUpperBound()) {
            bounds.push_back((upper->m_isInclusive ? "<=" : "<") + place(upper->m_comparison));
        }
        // The conjuncts a range stands for are its bounds' comparisons, lower first.
        std::string listed;
        for (const AEBooleanExpr* conjunct : covered) {
            listed += place(conjunct);
        }
        std::string expectedListed;
        for (const std::string& bound : bounds) {
            expectedListed += bound.substr(bound.find('@'));
        }
        EXPECT_EQ(listed, expectedListed);
        line += " (" + bounds[0];
        for (size_t i = 1; i < bounds.size(); ++i) {
            line += "," + bounds[i];
        }
        return line + ")";
    }

    Testing::TestContext m_context = Testing::MakeContext();
    AutoPtr<AETable> m_table;
    AutoPtr<AETable> m_other;
    std::vector<AutoPtr<AEBooleanExpr>> m_kept;
};

using PredicateLines = std::vector<std::string>;

TEST_F(AEIndexablePredicates, ExtractionOrderAndPairing) {
    struct IndexablePredicateCase {
        const char* name;
        std::function<std::vector<AEBooleanExpr*>()> conjuncts;
        PredicateLines expected;
    };
    const uint16_t a = 0, b = 1, g = 2;
    const std::vector<IndexablePredicateCase> cases = {
        {"empty", [] { return std::vector<AEBooleanExpr*>{}; }, {}},
        {"two equalities stay two",
         [&] {
             return std::vector{Compare(Col(a), AE_COMPARISON_EQ, Int(u"5")),
                                Compare(Col(a), AE_COMPARISON_EQ, Int(u"6"))};
         },
         {"a =@0", "a =@1"}},
        {"column on the right mirrors the operator",
         [&] {
             return std::vector{Compare(Int(u"5"), AE_COMPARISON_LT, Col(a)),
                                Compare(Int(u"5"), AE_COMPARISON_GE, Col(b))};
         },
         {"a (>@0)", "b (<=@1)"}},
        {"a range lists its lower bound first",
         [&] {
             return std::vector{Compare(Col(a), AE_COMPARISON_LT, Int(u"9")),
                                Compare(Col(a), AE_COMPARISON_GT, Int(u"1"))};
         },
         {"a (>@1,<@0)"}},
        {"pairing is first come, first served",
         [&] {
             return std::vector{Compare(Col(a), AE_COMPARISON_GT, Int(u"1")),
                                Compare(Col(a), AE_COMPARISON_LT, Int(u"9")),
                                Compare(Col(a), AE_COMPARISON_GT, Int(u"3"))};
         },
         {"a (>@0,<@1)", "a (>@2)"}},
        {"a second pending bound of one side is dropped",
         [&] {
             return std::vector{Compare(Col(a), AE_COMPARISON_GT, Int(u"1")),
                                Compare(Col(a), AE_COMPARISON_GE, Int(u"3"))};
         },
         {"a (>@0)"}},
        {"null tests; NOT over anything else yields nothing",
         [&] {
             return std::vector{IsNull(Col(a)), Not(IsNull(Col(b))),
                                Not(Compare(Col(a), AE_COMPARISON_EQ, Int(u"5")))};
         },
         {"a null@0", "b notnull@1"}},
        {"completed predicates in conjunct order, then lower-only, then upper-only, by column",
         [&] {
             return std::vector{
                 Compare(Col(g), AE_COMPARISON_LT, Int(u"9")), Compare(Col(b), AE_COMPARISON_GT, Int(u"2")),
                 Compare(Col(a), AE_COMPARISON_EQ, Int(u"3")), Compare(Col(a), AE_COMPARISON_LT, Int(u"7")),
                 Compare(Col(g), AE_COMPARISON_GE, Int(u"1")), IsNull(Col(b)),
                 Compare(Col(a), AE_COMPARISON_GT, Int(u"0")), Compare(Col(a), AE_COMPARISON_GE, Int(u"5")),
                 Compare(Col(g), AE_COMPARISON_LE, Int(u"20"))};
         },
         {"a =@2", "g (>=@4,<@0)", "b null@5", "a (>@6,<@3)", "a (>=@7)", "b (>@1)", "g (<=@8)"}},
        {"no single column of the table against an outside value",
         [&] {
             return std::vector{
                 Compare(Col(a), AE_COMPARISON_NE, Int(u"5")),
                 Compare(Col(a), AE_COMPARISON_EQ, Col(b)),
                 Compare(Col(a), AE_COMPARISON_EQ, Value(new Testing::TestNegate(Col(b)))),
                 Compare(Value(new Testing::TestNegate(Col(a))), AE_COMPARISON_EQ, Int(u"5")),
                 Compare(OtherCol(), AE_COMPARISON_EQ, Int(u"5")),
             };
         },
         {}},
        {"type rule: timestamps against dates and numbers against text are not seeks",
         [&] {
             return std::vector{Compare(Col(4), AE_COMPARISON_EQ, Testing::TypedColumn(SQL_TYPE_TIMESTAMP)),
                                Compare(Col(3), AE_COMPARISON_EQ, Int(u"5")),
                                Compare(Col(a), AE_COMPARISON_EQ, Testing::TextLiteral(u"5")),
                                Compare(Col(4), AE_COMPARISON_GT, Testing::DateLiteral(u"2020-01-01"))};
         },
         {"a =@2", "d (>@3)"}},
        {"row values yield nothing, as a seek on their first value would lose the others",
         [&] {
             return std::vector<AEBooleanExpr*>{
                 Keep(new AEComparison(m_context.get(), AE_COMPARISON_EQ, Row({Col(a), Col(b)}),
                                       Row({Int(u"1"), Int(u"2")}))),
                 Keep(new AENullPredicate(Row({Col(a), Col(b)}))),
                 Not(Keep(new AENullPredicate(Row({Col(a), Col(b)})))),
             };
         },
         {}},
    };
    for (const IndexablePredicateCase& c : cases) {
        EXPECT_EQ(Extract(c.conjuncts()), c.expected) << c.name;
    }
}

TEST_F(AEIndexablePredicates, ValuesAndColumnsAreTheComparisonsOwn) {
    AEBooleanExpr* join = Compare(OtherCol(), AE_COMPARISON_EQ, Col(1));
    Value proxy(new AEProxyColumn(Testing::TypedColumn(SQL_INTEGER), Testing::TestScope(), m_table.get(), 2));
    AEBooleanExpr* throughProxy = Compare(proxy, AE_COMPARISON_LE, Int(u"4"));
    AEIndexablePredicateList output;
    AEIndexUtilities::ExtractIndexablePredicates(m_table.get(), {join, throughProxy}, output);
    ASSERT_EQ(output.size(), 2U);

    AEEqualityPredicate* equality = output[0]->GetAsEqualityPredicate();
    EXPECT_EQ(equality->GetColumn(), 1);
    EXPECT_EQ(equality->GetValue(), join->GetAsComparison()->GetLeftOperand()->GetValue(0));
    EXPECT_EQ(equality->GetColumnKey().m_relation, m_table.get());
    EXPECT_EQ(Testing::ErrorKeyOf([&] { output[0]->GetAsRangePredicate(); }), "InvalidOperation");

    AERangePredicate* range = output[1]->GetAsRangePredicate();
    EXPECT_EQ(range->GetColumn(), 2);
    EXPECT_EQ(range->GetLowerBound(), nullptr);
    EXPECT_EQ(range->GetUpperBound()->m_value,
              throughProxy->GetAsComparison()->GetRightOperand()->GetValue(0));
    EXPECT_EQ(Testing::ErrorKeyOf([&] { output[1]->GetAsEqualityPredicate(); }), "InvalidOperation");
}

TEST_F(AEIndexablePredicates, RefusalsKeepWhatWasAppended) {
    AEBooleanExpr* first = Compare(Col(0), AE_COMPARISON_EQ, Int(u"1"));
    AEIndexablePredicateList output;
    EXPECT_EQ(Testing::ErrorKeyOf([&] {
                  AEIndexUtilities::ExtractIndexablePredicates(m_table.get(), {first, nullptr}, output);
              }),
              "InvalidArgument");
    EXPECT_EQ(output.size(), 1U);

    AEValueExpr* value = first->GetAsComparison()->GetRightOperand()->GetValue(0);
    AEComparison* comparison = first->GetAsComparison();
    const std::vector<std::pair<const char*, std::function<void()>>> refusals = {
        {"mirror of EQ", [] { AEIndexUtilities::ReverseComparisonOp(AE_COMPARISON_EQ); }},
        {"mirror of NE", [] { AEIndexUtilities::ReverseComparisonOp(AE_COMPARISON_NE); }},
        {"range without bounds", [&] { AERangePredicate(m_table.get(), 0, nullptr, nullptr); }},
        {"bound without value", [&] { AERangeBound(comparison, nullptr, true); }},
        {"equality without value", [&] { AEEqualityPredicate(comparison, m_table.get(), 0, nullptr); }},
        {"column past the table", [&] { AEEqualityPredicate(comparison, m_table.get(), 5, value); }},
        {"no relation", [&] { AEIndexablePredicate(AE_PREDICATE_NULL_TEST, comparison, nullptr, 0); }},
        {"null in the list",
         [&] {
             AEIndexablePredicate(AE_PREDICATE_RANGE, std::vector<AEBooleanExpr*>{first, nullptr},
                                  m_table.get(), 0);
         }},
    };
    for (const auto& [name, action] : refusals) {
        EXPECT_EQ(Testing::ErrorKeyOf(action), "InvalidArgument") << name;
    }
}

TEST(AEIndexSeekCompatibility, ValueTypeAgainstColumnType) {
    struct SeekCompatibilityCase {
        int16_t value;
        int16_t column;
        bool expected;
    };
    const SeekCompatibilityCase cases[] = {
        {SQL_INTEGER, SQL_INTEGER, true},
        {SQL_DOUBLE, SQL_INTEGER, true},
        {SQL_CHAR, SQL_INTEGER, true},
        {SQL_INTEGER, SQL_CHAR, false},
        {SQL_INTEGER, SQL_WVARCHAR, false},
        {SQL_WCHAR, SQL_VARCHAR, true},
        {SQL_TYPE_TIMESTAMP, SQL_TYPE_DATE, false},
        {SQL_TYPE_TIMESTAMP, SQL_TYPE_TIME, false},
        {SQL_TIMESTAMP, SQL_DATE, false},
        {SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, true},
        {SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, true},
        {SQL_INTERVAL_YEAR, SQL_INTERVAL_YEAR, false},
        {SQL_INTERVAL_DAY, SQL_INTERVAL_DAY, false},
        {SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE, false},
        {SQL_INTERVAL_MONTH, SQL_INTERVAL_MONTH, true},
        {SQL_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, true},
        {SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, true},
    };
    for (const SeekCompatibilityCase& c : cases) {
        EXPECT_EQ(
            AEIndexUtilities::IsSeekCompatible(*Testing::MakeType(c.value), *Testing::MakeType(c.column)),
            c.expected)
            << c.value << " against " << c.column;
    }
    AutoPtr<Support::SqlTypeMetadata> variant = Testing::MakeType(SQL_INTEGER);
    variant->SetTypeVariant(1);
    EXPECT_FALSE(AEIndexUtilities::IsSeekCompatible(*Testing::MakeType(SQL_INTEGER), *variant));
}

}  // namespace
}  // namespace Orvex::SQLEngine::IndexablePredicateTesting
