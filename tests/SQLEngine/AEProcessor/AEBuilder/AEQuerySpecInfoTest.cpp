// The aggregation record of a query block: grouping entries first, aggregates in clause order, equal
// aggregates shared, and registrations out of that order refused as the builders' own fault.
#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEBuilder/AEClauseKind.h"
#include "SQLEngine/AEProcessor/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;

SharedPtr<AEValueExpr> CountStar() {
    return SharedPtr<AEValueExpr>(new AECountStarAggrFunction());
}

SharedPtr<AEValueExpr> SumOf(const char16_t* digits) {
    return SharedPtr<AEValueExpr>(
        new AEAggrFunction(7, 0, SharedPtr<AEValueExpr>(new AELiteral(9, digits, false, true))));
}

TEST(AEQuerySpecInfo, EqualAggregatesShareOneEntryAcrossClauses) {
    AEQuerySpecInfo info;
    SharedPtr<AEValueExpr> registered;
    EXPECT_EQ(info.AddGroupingExpr(SharedPtr<AEValueExpr>(new AELiteral(9, u"1", false, true))), 0);
    EXPECT_EQ(info.AddAggregate(CountStar(), AE_CLAUSE_HAVING, registered), 1);
    SharedPtr<AEValueExpr> first = registered;
    EXPECT_EQ(info.AddAggregate(CountStar(), AE_CLAUSE_SELECT_LIST, registered), 1);
    EXPECT_EQ(registered.Get(), first.Get());
    EXPECT_EQ(info.AddAggregate(SumOf(u"2"), AE_CLAUSE_SELECT_LIST, registered), 2);
    EXPECT_EQ(info.GetAggrList()->GetNumChildren(), 3u);
    EXPECT_FALSE(info.IsProjectionNeeded());

    // An equal aggregate met in ORDER BY needs no hidden column; a new one does.
    EXPECT_EQ(info.AddAggregate(SumOf(u"2"), AE_CLAUSE_ORDER_BY, registered), 2);
    EXPECT_FALSE(info.IsProjectionNeeded());
    EXPECT_EQ(info.AddAggregate(SumOf(u"3"), AE_CLAUSE_ORDER_BY, registered), 3);
    EXPECT_TRUE(info.IsProjectionNeeded());
}

TEST(AEQuerySpecInfo, RegistrationsOutOfClauseOrderAreRefused) {
    AEQuerySpecInfo info;
    SharedPtr<AEValueExpr> registered;
    info.AddAggregate(CountStar(), AE_CLAUSE_SELECT_LIST, registered);
    const struct {
        const char* name;
        std::function<void()> action;
        const char* error;
    } cases[] = {
        {"HAVING after the select list",
         [&] { info.AddAggregate(SumOf(u"1"), AE_CLAUSE_HAVING, registered); }, "LogicError"},
        {"aggregate in GROUP BY", [&] { info.AddAggregate(SumOf(u"1"), AE_CLAUSE_GROUP_BY, registered); },
         "LogicError"},
        {"grouping after an aggregate", [&] { info.AddGroupingExpr(SumOf(u"1")); }, "LogicError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Testing::ErrorTextOf(c.action);
        EXPECT_EQ(error.substr(0, error.find(' ')), c.error);
    }
    EXPECT_EQ(info.GetAggrList()->GetNumChildren(), 1u);
    EXPECT_NE(info.TakeAggrList(), nullptr);
    Testing::ExpectRefusal([&] { info.TakeAggrList(); }, "InvalidOperation", "TakeAggrList");
}

// A block that registered nothing still hands over one (empty) list, once; nothing registers after.
TEST(AEQuerySpecInfo, ABlockWithoutAggregatesHandsOverAnEmptyListOnce) {
    AEQuerySpecInfo info;
    EXPECT_FALSE(info.HasAggregates());
    Support::AutoPtr<AEValueList> taken = info.TakeAggrList();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetNumChildren(), 0u);
    Testing::ExpectRefusal([&] { info.TakeAggrList(); }, "InvalidOperation", "TakeAggrList");
    SharedPtr<AEValueExpr> registered;
    const std::string error =
        Testing::ErrorTextOf([&] { info.AddAggregate(CountStar(), AE_CLAUSE_SELECT_LIST, registered); });
    EXPECT_EQ(error.substr(0, error.find(' ')), "LogicError");
    EXPECT_EQ(info.GetAggrList(), nullptr);
}

}  // namespace
}  // namespace Orvex::SQLEngine
