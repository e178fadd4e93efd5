#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/ETNodeIterator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "tests/SQLEngine/AETree/SmallStack.h"
#include "tests/SQLEngine/ETree/Boolean/ScriptedOperands.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Testing::ScriptedCondition;

struct ConnectiveCase {
    ETBoolean left;
    ETBoolean right;
    ETBoolean andResult;
    bool andAsksRight;
    ETBoolean orResult;
    bool orAsksRight;
};

constexpr ConnectiveCase kConnectiveCases[] = {
    {ET_TRUE, ET_TRUE, ET_TRUE, true, ET_TRUE, false},
    {ET_TRUE, ET_FALSE, ET_FALSE, true, ET_TRUE, false},
    {ET_TRUE, ET_UNKNOWN, ET_UNKNOWN, true, ET_TRUE, false},
    {ET_FALSE, ET_TRUE, ET_FALSE, false, ET_TRUE, true},
    {ET_FALSE, ET_FALSE, ET_FALSE, false, ET_FALSE, true},
    {ET_FALSE, ET_UNKNOWN, ET_FALSE, false, ET_UNKNOWN, true},
    {ET_UNKNOWN, ET_TRUE, ET_UNKNOWN, true, ET_TRUE, true},
    {ET_UNKNOWN, ET_FALSE, ET_FALSE, true, ET_UNKNOWN, true},
    {ET_UNKNOWN, ET_UNKNOWN, ET_UNKNOWN, true, ET_UNKNOWN, true},
};

template <class Connective>
void ExpectConnective(const ConnectiveCase& c, ETBoolean expected, bool asksRight) {
    auto* left = new ScriptedCondition(c.left);
    auto* right = new ScriptedCondition(c.right);
    Connective node{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(node.Evaluate(), expected);
    }
    EXPECT_EQ(left->m_evaluations, 2);
    EXPECT_EQ(right->m_evaluations, asksRight ? 2 : 0);
}

TEST(ETBooleanConnectives, AndAndOrFollowThreeValuedLogicAndSkipADecidedRightSide) {
    for (const ConnectiveCase& c : kConnectiveCases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        ExpectConnective<ETAnd>(c, c.andResult, c.andAsksRight);
        ExpectConnective<ETOr>(c, c.orResult, c.orAsksRight);
    }
}

TEST(ETBooleanConnectives, NotSwapsTrueAndFalseAndKeepsUnknown) {
    const ETBoolean cases[][2] = {{ET_TRUE, ET_FALSE}, {ET_FALSE, ET_TRUE}, {ET_UNKNOWN, ET_UNKNOWN}};
    for (const auto& c : cases) {
        ETNot node(AutoPtr<ETBooleanExpr>(new ScriptedCondition(c[0])));
        EXPECT_EQ(node.Evaluate(), c[1]);
    }
    ETBooleanTrue always;
    EXPECT_EQ(always.Evaluate(), ET_TRUE);
    EXPECT_TRUE(always.IsOpen());
}

TEST(ETBooleanConnectives, ProtocolReachesBothOperandsAndIsOpenStopsAtAClosedLeft) {
    auto* left = new ScriptedCondition(ET_TRUE);
    auto* right = new ScriptedCondition(ET_TRUE);
    ETOr node{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    EXPECT_FALSE(node.IsOpen());
    node.Open();
    EXPECT_TRUE(left->m_open && right->m_open);
    EXPECT_TRUE(node.IsOpen());
    right->Close();
    EXPECT_FALSE(node.IsOpen());
    node.Close();
    EXPECT_FALSE(left->m_open);

    ETNot negation(AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_FALSE)));
    negation.Open();
    EXPECT_TRUE(negation.IsOpen());
    negation.Close();
    EXPECT_FALSE(negation.IsOpen());
}

TEST(ETBooleanConnectives, MissingOperandsAreRefused) {
    Testing::ExpectInvalidArgument(
        [] { ETAnd(AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE)), AutoPtr<ETBooleanExpr>()); });
    Testing::ExpectInvalidArgument([] { ETNot(AutoPtr<ETBooleanExpr>()); });
}

// Records which visit operation a node's Accept reached.
class ETBooleanConnectivesVisitor : public ETNodeVisitor {
public:
    void VisitAnd(ETAnd*) override { m_seen.push_back(u"And"); }
    void VisitOr(ETOr*) override { m_seen.push_back(u"Or"); }
    void VisitNot(ETNot*) override { m_seen.push_back(u"Not"); }
    void VisitBooleanTrue(ETBooleanTrue*) override { m_seen.push_back(u"True"); }
    std::vector<std::u16string> m_seen;
};

TEST(ETBooleanConnectives, EachClassNamesItselfAndWalksItsChildren) {
    auto* left = new ScriptedCondition(ET_TRUE);
    auto* right = new ScriptedCondition(ET_TRUE);
    ETAnd conjunction{AutoPtr<ETBooleanExpr>(left), AutoPtr<ETBooleanExpr>(right)};
    ETOr disjunction(AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE)),
                     AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE)));
    ETNot negation(AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE)));
    ETBooleanTrue always;

    struct Named {
        ETNode& node;
        int32_t type;
        const char* log;
    } nodes[] = {{conjunction, 1, "ETAnd"},
                 {disjunction, 12, "ETOr"},
                 {negation, 10, "ETNot"},
                 {always, 3, "ETBooleanTrue"}};
    ETBooleanConnectivesVisitor visitor;
    for (const Named& n : nodes) {
        EXPECT_EQ(n.node.GetNodeType(), n.type);
        EXPECT_EQ(Testing::Utf8(n.node.GetLogString()), n.log);
        EXPECT_FALSE(n.node.IsRelational());
        n.node.Accept(visitor);
    }
    EXPECT_EQ(visitor.m_seen, (std::vector<std::u16string>{u"And", u"Or", u"Not", u"True"}));

    ETNodeIterator children = conjunction.GetChildIterator();
    ASSERT_TRUE(children.HasMore());
    EXPECT_EQ(children.GetNext(), left);
    EXPECT_EQ(children.GetNext(), right);
    EXPECT_FALSE(children.HasMore());
    Testing::ExpectInvalidOperation([&] { children.GetNext(); }, "GetNext");

    ETNodeIterator none = always.GetChildIterator();
    EXPECT_FALSE(none.HasMore());
    Testing::ExpectInvalidOperation([&] { always.GetChild(0); }, "GetChild");
    // A visitor that does not handle a class refuses it.
    ETNodeVisitor plain;
    Testing::ExpectInvalidOperation([&] { always.Accept(plain); }, "DefaultVisit");
}

TEST(ETBooleanConnectives, LongChainsRunAndGoWithoutRecursion) {
    constexpr int kTerms = 100000;
    Testing::RunOnSmallStack([] {
        // x = 1 OR x = 2 OR ... as an IN list becomes: left-deep, the match last, an unknown on the way.
        std::vector<ScriptedCondition*> terms;
        AutoPtr<ETBooleanExpr> chain(new ScriptedCondition(ET_FALSE));
        terms.push_back(static_cast<ScriptedCondition*>(chain.get()));
        for (int i = 1; i < kTerms; ++i) {
            auto* term = new ScriptedCondition(i == kTerms / 2 ? ET_UNKNOWN : ET_FALSE);
            terms.push_back(term);
            chain.reset(new ETOr(std::move(chain), AutoPtr<ETBooleanExpr>(term)));
        }
        chain->Open();
        EXPECT_TRUE(chain->IsOpen());
        EXPECT_EQ(chain->Evaluate(), ET_UNKNOWN);
        terms.back()->m_answer = ET_TRUE;
        EXPECT_EQ(chain->Evaluate(), ET_TRUE);
        // Every term ran once per row, in order, and a true first term spares the rest.
        EXPECT_EQ(terms.front()->m_evaluations, 2);
        EXPECT_EQ(terms.back()->m_evaluations, 2);
        terms.front()->m_answer = ET_TRUE;
        EXPECT_EQ(chain->Evaluate(), ET_TRUE);
        EXPECT_EQ(terms.back()->m_evaluations, 2);
        chain->Reset();
        chain->Close();
        EXPECT_FALSE(terms.back()->m_open);

        // A right-deep AND whose subterms are ORs is one chain of ANDs over short ORs.
        AutoPtr<ETBooleanExpr> conjunction(new ScriptedCondition(ET_TRUE));
        for (int i = 0; i < kTerms; ++i) {
            AutoPtr<ETBooleanExpr> either(new ETOr(AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_FALSE)),
                                                   AutoPtr<ETBooleanExpr>(new ScriptedCondition(ET_TRUE))));
            conjunction.reset(new ETAnd(std::move(either), std::move(conjunction)));
        }
        EXPECT_EQ(conjunction->Evaluate(), ET_TRUE);
        chain.reset();
        conjunction.reset();
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
