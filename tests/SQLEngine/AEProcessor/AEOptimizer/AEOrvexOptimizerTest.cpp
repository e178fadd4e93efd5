#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"
#include "Support/AttributeData.h"
#include "tests/SQLEngine/AEManipulator/ManipulatorTestSupport.h"
#include "tests/SQLEngine/AEProcessor/AEOptimizer/ScriptedDataSource.h"
#include "tests/SQLEngine/DSIExt/DumpDirectory.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;

// A statement prepared with the given switch (property 3) and dump mask (property 4), then optimized
// as a result factory would, on an executor context of its own.
class OrvexOptimizerRun {
public:
    OrvexOptimizerRun(const char16_t* optimizerSwitch, uint32_t mask) {
        m_engine.Engine().SetProperty(
            3, Support::AttributeData::MakeNewWString(Support::orvex_wstring(optimizerSwitch)));
        m_engine.Engine().SetProperty(4, Support::AttributeData::MakeNewUInt32(mask));
    }

    // The plan after Optimize, or the refusal.
    std::string Optimize(const std::string& sql) {
        m_statement = m_engine.Statement(sql);
        if (m_statement == nullptr) {
            return "not built";
        }
        DSIExtExecutorContext executor(Support::SharedPtr<DSIExtDataEngineContext>(m_engine.Context()),
                                       nullptr);
        executor.SetPassdownInformation(&m_information);
        executor.SetOperationHandlerFactory(m_factory);
        executor.SetCancel(m_cancelled);
        const std::string refusal =
            RefusalOf([&] { AEOrvexOptimizer(&executor, m_count).Optimize(m_statement); });
        return refusal == "no error" ? PlanText(m_statement) : refusal;
    }

    PlanEngine m_engine;
    DSIExtPassdownInformation m_information;
    DSIExtOperationHandlerFactory* m_factory = nullptr;
    uint64_t m_count = 1;
    bool m_cancelled = false;
    AEStatement* m_statement = nullptr;
};

constexpr const char* kOrvexJoinQuery = "SELECT * FROM t, u, v WHERE v.a = u.a AND t.b = 1";

TEST(AEOrvexOptimizer, RunsBothPassesForQueriesOnlyWhenTheSwitchIsExactlyY) {
    struct SwitchCase {
        const char16_t* value;
        const char* sql;
        const char* plan;
    };
    const SwitchCase cases[] = {
        {u"Y", kOrvexJoinQuery, "Q(P(X(J(u, v, v.a=u.a), S(t, t.b=1))))"},
        {u"y", kOrvexJoinQuery, "Q(P(S(X(X(t, u), v), (v.a=u.a & t.b=1))))"},
        {u"YES", kOrvexJoinQuery, "Q(P(S(X(X(t, u), v), (v.a=u.a & t.b=1))))"},
        {u"", kOrvexJoinQuery, "Q(P(S(X(X(t, u), v), (v.a=u.a & t.b=1))))"},
        {u"Y", "DELETE FROM t WHERE a = 1", "AESearchedDelete"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.sql);
        OrvexOptimizerRun run(c.value, 0);
        EXPECT_EQ(run.Optimize(c.sql), c.plan);
    }
}

TEST(AEOrvexOptimizer, DumpsTheTreeAfterEachPassTheMaskNames) {
    DumpDirectory directory;
    const std::string bar(58, '=');
    {
        OrvexOptimizerRun run(u"Y", 0);
        run.Optimize(kOrvexJoinQuery);
        EXPECT_EQ(directory.Read("AETree.log"), "");
    }
    {
        // The GraphViz bit alone adds files to dumps that are written: there are none.
        OrvexOptimizerRun run(u"Y", 0x10);
        run.Optimize(kOrvexJoinQuery);
        EXPECT_EQ(directory.Read("AETree.log"), "");
        EXPECT_EQ(directory.Read("AETreePostReOrder.dot"), "");
    }
    {
        OrvexOptimizerRun run(u"Y", 0x16);
        run.Optimize(kOrvexJoinQuery);
        const std::string log = directory.Read("AETree.log");
        const size_t reorder = log.find("Post-ReOrder " + bar + "\n");
        const size_t filter = log.find("Post-Optimize " + bar + "\n");
        ASSERT_NE(reorder, std::string::npos);
        ASSERT_NE(filter, std::string::npos);
        EXPECT_LT(reorder, filter);
        EXPECT_EQ(log.find("Post-Passdown"), std::string::npos);
        EXPECT_EQ(directory.Read("AETreePostReOrder.dot").rfind("digraph query {", 0), 0u);
        EXPECT_EQ(directory.Read("AETreePostOptimize.dot").rfind("digraph query {", 0), 0u);
        struct stat status {};
        ASSERT_EQ(stat((directory.Path() + "/AETreePostOptimize.dot").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    {
        // Statements other than queries get neither pass nor their dumps.
        OrvexOptimizerRun run(u"Y", 0x6);
        const std::string before = directory.Read("AETree.log");
        run.Optimize("DELETE FROM t WHERE a = 1");
        EXPECT_EQ(directory.Read("AETree.log"), before);
    }
}

TEST(AEOrvexOptimizer, RefusesPropertiesOfTheWrongKindBeforeAnyPass) {
    OrvexOptimizerRun run(u"Y", 0);
    run.m_engine.Engine().SetProperty(3, Support::AttributeData::MakeNewUInt32(1));
    EXPECT_NE(run.Optimize(kOrvexJoinQuery), "Q(P(X(J(u, v, v.a=u.a), S(t, t.b=1))))");
    EXPECT_EQ(PlanText(run.m_statement), "Q(P(S(X(X(t, u), v), (v.a=u.a & t.b=1))))");
}

TEST(AEOrvexOptimizer, ACancelledExecutionEndsBeforeThePassesRewriteAnything) {
    OrvexOptimizerRun run(u"Y", 0);
    run.m_cancelled = true;
    EXPECT_EQ(run.Optimize(kOrvexJoinQuery), "OperationCanceled");
    EXPECT_EQ(PlanText(run.m_statement), "Q(P(S(X(X(t, u), v), (v.a=u.a & t.b=1))))");
}

TEST(AEOrvexOptimizer, OffersEveryStatementToAFactoryAfterTheOtherPasses) {
    DumpDirectory directory;
    ScriptedDataSource source;
    source.m_accepted = {"t.a=1"};
    {
        // The switch is off, so only the pass-down runs, on a DELETE too, with the count given.
        OrvexOptimizerRun run(u"N", 0x8);
        run.m_factory = &source;
        run.m_count = 7;
        EXPECT_EQ(run.Optimize("DELETE FROM t WHERE a = 1"), "AESearchedDelete");
        EXPECT_EQ(source.GetParameterSetCount(), 7u);
        EXPECT_EQ(source.m_calls, (std::vector<std::string>{"filter t", "offer t.a=1", "take"}));
        EXPECT_NE(directory.Read("AETree.log").find("Post-Passdown " + std::string(58, '=')),
                  std::string::npos);
    }
    {
        // A query: reordered, placed, then passed down; all three dumps in their order.
        OrvexOptimizerRun run(u"Y", 0x1E);
        run.m_factory = &source;
        source.m_calls.clear();
        source.m_accepted = {"t.b=1"};
        source.m_makeJoin = false;
        EXPECT_EQ(run.Optimize(kOrvexJoinQuery), "Q(P(X(J(u, v, v.a=u.a), filtered)))");
        const std::string log = directory.Read("AETree.log");
        const size_t reorder = log.rfind("Post-ReOrder");
        const size_t filter = log.rfind("Post-Optimize");
        const size_t passdown = log.rfind("Post-Passdown");
        EXPECT_LT(reorder, filter);
        EXPECT_LT(filter, passdown);
        EXPECT_NE(passdown, std::string::npos);
        EXPECT_EQ(directory.Read("AETreePostPassdown.dot").rfind("digraph query {", 0), 0u);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
