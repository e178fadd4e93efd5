#include "SQLEngine/DSIExt/DSIExtProcedure.h"

#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;

// A procedure whose parameter list the test sets; it makes no results of its own.
class ListedProcedure : public DSIExtProcedure {
public:
    using DSIExtProcedure::DSIExtProcedure;

    // Makes its results, when asked to, as it runs.
    void Execute(const std::vector<DSIExtParameterValue*>&) override {
        if (m_makesResults) {
            m_results.reset(new DSI::DSIResults());
            m_results->AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(3)));
        }
    }
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override {
        return m_listed ? &m_parameters : nullptr;
    }

    void Add(int16_t kind) {
        m_listed = true;
        AutoPtr<DSIExtParameterDescription> description(new DSIExtParameterDescription());
        description->m_kind = kind;
        m_parameters.push_back(std::move(description));
    }
    void List() { m_listed = true; }

protected:
    DSI::IResults* CreateResults() override { return m_results.get(); }

public:
    bool m_makesResults = false;

private:
    AutoPtr<DSI::DSIResults> m_results;
    bool m_listed = false;
    std::vector<AutoPtr<DSIExtParameterDescription>> m_parameters;
};

TEST(DSIExtProcedure, NeedsAName) {
    Testing::ExpectEngineError(
        [] { ListedProcedure(orvex_wstring(u"c"), orvex_wstring(u"s"), orvex_wstring(u"")); }, "LogicError");
    ListedProcedure procedure(orvex_wstring(u"c"), orvex_wstring(), orvex_wstring(u"p"));
    orvex_wstring name;
    procedure.GetProcedureName(name);
    EXPECT_EQ(Testing::Utf8(name), "p");
    procedure.GetSchemaName(name);
    EXPECT_TRUE(name.IsNull());
}

TEST(DSIExtProcedure, WithoutResultsOfItsOwnItKeepsOneRowCountOfMinusOne) {
    ListedProcedure procedure(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    DSI::IResults* results = procedure.GetResults();
    EXPECT_EQ(procedure.GetResults(), results);
    ASSERT_EQ(results->GetResultCount(), 1u);
    EXPECT_EQ(results->GetCurrentResult()->GetRowCount(), -1);
    procedure.CloseCursors();
    EXPECT_EQ(results->GetCurrentResult()->GetRowCount(), -1);
}

// Results asked for before the procedure ran are the default; those it makes when it runs come after.
TEST(DSIExtProcedure, ResultsMadeWhenItRunsReplaceTheDefault) {
    ListedProcedure procedure(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    procedure.m_makesResults = true;
    EXPECT_EQ(procedure.GetResults()->GetCurrentResult()->GetRowCount(), -1);
    procedure.Execute({});
    EXPECT_EQ(procedure.GetResults()->GetCurrentResult()->GetRowCount(), 3);
}

TEST(DSIExtProcedure, ReturnValueIsTheFirstParameterOfKindFive) {
    ListedProcedure none(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    EXPECT_FALSE(none.HasReturnValue());
    ListedProcedure empty(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    empty.List();
    EXPECT_FALSE(empty.HasReturnValue());
    ListedProcedure inputFirst(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    inputFirst.Add(1);
    inputFirst.Add(5);
    EXPECT_FALSE(inputFirst.HasReturnValue());
    ListedProcedure returning(orvex_wstring(u""), orvex_wstring(u""), orvex_wstring(u"p"));
    returning.Add(5);
    EXPECT_TRUE(returning.HasReturnValue());
}

}  // namespace
}  // namespace Orvex::SQLEngine
