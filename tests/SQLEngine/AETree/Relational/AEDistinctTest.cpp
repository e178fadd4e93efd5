// The DISTINCT node: its columns are its operand's, and a copy is a tree of its own.
#include <gtest/gtest.h>

#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

TEST(AEDistinct, CopiesItsOperandAndShowsItsColumns) {
    AutoPtr<AETable> table = Testing::MakeTableNode(u"t", {u"a", u"b"});
    AETable* original = table.get();
    AEDistinct distinct(std::move(table));
    EXPECT_EQ(distinct.GetNodeType(), AE_NT_DISTINCT);
    EXPECT_EQ(distinct.GetColumnCount(), 2);
    EXPECT_EQ(distinct.GetColumn(1), original->GetColumn(1));
    EXPECT_EQ(distinct.GetAsDistinct(), &distinct);

    AutoPtr<AEDistinct> copy(distinct.Clone());
    ASSERT_NE(copy->GetOperand(), nullptr);
    EXPECT_NE(copy->GetOperand(), original);
    EXPECT_EQ(copy->GetOperand()->GetParent(), copy.get());
    EXPECT_EQ(copy->GetColumnCount(), 2);

    AutoPtr<AERelationalExpr> taken = copy->TakeOperand();
    EXPECT_EQ(Testing::ErrorTextOf([&] { copy->GetColumnCount(); }).rfind("InvalidAET | ", 0), 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
