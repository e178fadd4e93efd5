#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {
namespace {

// One CASE over clauses with the given answers; clause i yields "r<i>", the ELSE "else" unless absent.
struct SearchedCaseFixture {
    SearchedCaseFixture(const std::vector<ETBoolean>& answers, bool hasElse) {
        Support::AutoPtr<ETValueList> clauses(new ETValueList);
        for (size_t i = 0; i < answers.size(); ++i) {
            auto* condition = new ScriptedCondition(answers[i]);
            conditions.push_back(condition);
            results.emplace_back(new ScriptedValue(ScriptedTextCell("r" + std::to_string(i))));
            clauses->AddNode(Support::SharedPtr<ETValueExpr>(
                new ETSearchedWhenClause(Support::AutoPtr<ETBooleanExpr>(condition),
                                         Support::SharedPtr<ETValueExpr>(results.back()))));
        }
        if (hasElse) {
            elseValue = Support::SharedPtr<ScriptedValue>(new ScriptedValue(ScriptedTextCell("else")));
        }
        node = Support::SharedPtr<ETSearchedCase>(new ETSearchedCase(std::move(clauses), elseValue));
    }

    std::string Read() {
        ResetCell(cell);
        EXPECT_FALSE(node->RetrieveData(cell));
        return cell.GetSqlData()->IsNull() ? "NULL" : Bytes(*cell.GetSqlData());
    }

    std::vector<ScriptedCondition*> conditions;
    std::vector<Support::SharedPtr<ScriptedValue>> results;
    Support::SharedPtr<ScriptedValue> elseValue;
    Support::SharedPtr<ETSearchedCase> node;
    ETDataRequest cell = MakeRequest(12, false, 100);
};

TEST(ETSearchedCase, TakesTheFirstTrueClauseOnly) {
    struct SearchedCaseRow {
        std::vector<ETBoolean> answers;
        bool hasElse;
        std::string expected;
        // Conditions asked, in clause order.
        std::vector<int> evaluations;
    };
    const std::vector<SearchedCaseRow> rows = {
        {{ET_TRUE, ET_TRUE}, true, "r0", {1, 0}},
        {{ET_UNKNOWN, ET_FALSE, ET_TRUE, ET_TRUE}, true, "r2", {1, 1, 1, 0}},
        // Unknown selects nothing, as WHEN NULL = NULL must not.
        {{ET_UNKNOWN, ET_FALSE}, true, "else", {1, 1}},
        {{ET_UNKNOWN, ET_FALSE}, false, "NULL", {1, 1}},
        {{}, true, "else", {}},
    };
    for (const SearchedCaseRow& row : rows) {
        SearchedCaseFixture fixture(row.answers, row.hasElse);
        EXPECT_EQ(fixture.Read(), row.expected);
        for (size_t i = 0; i < row.evaluations.size(); ++i) {
            EXPECT_EQ(fixture.conditions[i]->m_evaluations, row.evaluations[i])
                << row.expected << " clause " << i;
            EXPECT_EQ(fixture.results[i]->m_retrievals, row.expected == "r" + std::to_string(i) ? 1 : 0);
        }
    }
}

TEST(ETSearchedCase, DrivesEveryClauseAndTheElseValue) {
    SearchedCaseFixture fixture({ET_FALSE, ET_TRUE}, true);
    ETSearchedCase& node = *fixture.node;
    node.Open();
    EXPECT_TRUE(fixture.conditions[1]->m_open && fixture.results[1]->m_open && fixture.elseValue->m_open);
    EXPECT_TRUE(node.IsOpen());
    // A closed clause ends the check before the ELSE value is asked.
    fixture.results[0]->Close();
    const int elseChecks = fixture.elseValue->m_isOpenCalls;
    EXPECT_FALSE(node.IsOpen());
    EXPECT_EQ(fixture.elseValue->m_isOpenCalls, elseChecks);
    node.Reset();
    EXPECT_EQ(fixture.results[1]->m_resets, 1);
    EXPECT_EQ(fixture.elseValue->m_resets, 1);
    node.Close();
    EXPECT_FALSE(fixture.conditions[0]->m_open || fixture.results[1]->m_open || fixture.elseValue->m_open);

    // The clause list, then the ELSE value; the clauses show their condition, then their result.
    EXPECT_EQ(node.GetNodeType(), 33);
    EXPECT_EQ(node.GetChild(1), fixture.elseValue.Get());
    ETNode* clause = node.GetChild(0)->GetChild(1);
    EXPECT_EQ(clause->GetNodeType(), 33);
    EXPECT_EQ(clause->GetChild(0), fixture.conditions[1]);
    EXPECT_EQ(clause->GetChild(5), fixture.results[1].Get());
    ExpectInvalidOperation([&] { node.GetChild(2); }, "GetChild");
}

TEST(ETSearchedCase, RefusesWhatIsNotAClauseList) {
    ExpectInvalidArgument([] { ETSearchedCase(nullptr, nullptr); });
    Support::AutoPtr<ETValueList> clauses(new ETValueList);
    clauses->AddNode(Support::SharedPtr<ETValueExpr>(new ScriptedValue));
    ExpectInvalidArgument([&] { ETSearchedCase(std::move(clauses), nullptr); });
    ExpectInvalidArgument(
        [] { ETSearchedWhenClause(nullptr, Support::SharedPtr<ETValueExpr>(new ScriptedValue)); });
    ExpectInvalidArgument([] {
        ETSearchedWhenClause(Support::AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE)), nullptr);
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine::Testing
