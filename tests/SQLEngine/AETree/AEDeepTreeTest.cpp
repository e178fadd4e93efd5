#include <cstdint>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

using Testing::RunOnSmallStack;

class CountingVisitor : public AENodeVisitor {
public:
    void DefaultVisit(AENode*) override { ++m_visited; }
    uint64_t m_visited = 0;
};

uint64_t VisitAll(AENode* root) {
    CountingVisitor visitor;
    AETreeWalker walker(root);
    while (walker.HasMore()) {
        walker.GetNext()->Accept(visitor);
    }
    return visitor.m_visited;
}

TEST(AEDeepTree, LongOrChainIsClonedValidatedWalkedAndDestroyedOnASmallStack) {
    constexpr int kTerms = 5000;
    RunOnSmallStack([] {
        AutoPtr<AEBooleanExpr> chain(new AEBooleanTrue());
        for (int i = 1; i < kTerms; ++i) {
            chain.reset(new AEOr(std::move(chain), AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
        }
        EXPECT_EQ(VisitAll(chain.get()), static_cast<uint64_t>(2 * kTerms - 1));
        AutoPtr<AEBooleanExpr> copy(chain->Clone());
        copy->Validate();
        chain.reset();
    });
}

AutoPtr<AERelationalExpr> ValuesRow(int row) {
    AutoPtr<AEValueList> values(new AEValueList());
    values->AddNode(Support::SharedPtr<AEValueExpr>(
        new AELiteral(9, Support::NumberConverter::ConvertInt32ToWString(row), false, true)));
    return AutoPtr<AERelationalExpr>(new AETableConstructor(std::move(values)));
}

TEST(AEDeepTree, LongValuesListIsClonedValidatedWalkedAndDestroyedOnASmallStack) {
    constexpr int kRows = 10000;
    AutoPtr<AERelationalExpr> rows = ValuesRow(0);
    for (int i = 1; i < kRows; ++i) {
        rows.reset(new AEUnion(std::move(rows), ValuesRow(i), true));
    }
    RunOnSmallStack([&] {
        AutoPtr<AERelationalExpr> copy(rows->Clone());
        copy->Validate();
        // Every row: a union above it (but the first), its constructor, its list and its literal.
        EXPECT_EQ(VisitAll(copy.get()), static_cast<uint64_t>(4 * kRows - 1));
        copy.reset();
        rows.reset();
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
