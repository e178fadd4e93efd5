#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

using ValueBinary =
    AEBinaryExprT<AEValueExpr, AEValueExpr, AEValueExpr, SharedPtr<AEValueExpr>, SharedPtr<AEValueExpr>>;

// A two-operand value node, as the arithmetic nodes are built.
class TestBinary : public ValueBinary {
public:
    TestBinary(SharedPtr<AEValueExpr> left, SharedPtr<AEValueExpr> right)
        : ValueBinary(std::move(left), std::move(right)) {}
    TestBinary(const TestBinary& other) = default;
    void Accept(AENodeVisitor& visitor) override { visitor.DefaultVisit(this); }
    TestBinary* Clone() const override { return new TestBinary(*this); }
    AENodeType GetNodeType() const override { return AE_NT_ADD; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(u"TestBinary"); }
};

class AENodeTemplates : public ::testing::Test {
protected:
    void SetUp() override { CountingValue::s_destroyed.clear(); }
    void TearDown() override { EXPECT_EQ(CountingValue::s_live, 0) << "a node leaked or was freed twice"; }
};

TEST_F(AENodeTemplates, ConstructorRefusesANullOperandAndReleasesTheOther) {
    ExpectInvalidArgument([] { TestBinary node(Counting(1), SharedPtr<AEValueExpr>()); });
    EXPECT_EQ(CountingValue::s_destroyed, std::vector<int32_t>{1});
}

TEST_F(AENodeTemplates, ChildIndexesOutsideTheSlotsAreRefused) {
    TestBinary node(Counting(1), Counting(2));
    EXPECT_EQ(node.GetNumChildren(), 2u);
    ExpectInvalidArgument([&] { node.GetChild(2); });
    ExpectInvalidArgument([&] { node.GetChild(UINT64_MAX); });
    CountingValue leaf(3);
    EXPECT_EQ(leaf.GetNumChildren(), 0u);
    ExpectInvalidArgument([&] { leaf.GetChild(0); });
}

TEST_F(AENodeTemplates, RefusedSetsLeaveNodeAndCallerAsTheyWere) {
    TestBinary node(Counting(1), Counting(2));
    SharedPtr<AEValueExpr> empty;
    // The null test comes before the filled-slot test.
    ExpectInvalidArgument([&] { node.SetLeftOperand(std::move(empty)); });
    SharedPtr<AEValueExpr> replacement = Counting(3);
    ExpectInvalidOperation([&] { node.SetLeftOperand(std::move(replacement)); }, "SetLeftOperand");
    ASSERT_FALSE(replacement.IsNull());
    EXPECT_EQ(replacement->GetRefCount(), 1);
    EXPECT_EQ(static_cast<CountingValue*>(node.GetLeftOperand())->m_id, 1);
    EXPECT_TRUE(CountingValue::s_destroyed.empty());

    AESelect select(MakeTableNode(u"t", {u"a"}), AutoPtr<AEBooleanExpr>(new AEBooleanTrue()));
    AutoPtr<AEBooleanExpr> condition(new AEBooleanTrue());
    ExpectInvalidOperation([&] { select.SetSelectCond(std::move(condition)); }, "SetSelectCond");
    EXPECT_NE(condition, nullptr);
}

TEST_F(AENodeTemplates, TakeEmptiesTheSlotAndKeepsTheParentLink) {
    TestBinary first(Counting(1), Counting(2));
    SharedPtr<AEValueExpr> right = first.TakeRightOperand();
    ExpectInvalidOperation([&] { first.TakeRightOperand(); }, "TakeRightOperand");
    EXPECT_EQ(first.GetNumChildren(), 2u);
    EXPECT_EQ(first.GetChild(1), nullptr);
    EXPECT_EQ(right->GetParent(), &first);
    EXPECT_EQ(right->GetRefCount(), 1);

    TestBinary second(Counting(3), Counting(4));
    second.TakeLeftOperand();
    second.SetLeftOperand(std::move(right));
    EXPECT_EQ(second.GetLeftOperand()->GetParent(), &second);
    first.SetRightOperand(Counting(5));
    EXPECT_EQ(first.GetRightOperand()->GetParent(), &first);
}

TEST_F(AENodeTemplates, ClonesShareNothingAndStartDetached) {
    TestBinary parent(Counting(1), Counting(2));
    TestBinary child(Counting(3), Counting(4));
    child.SetParent(&parent);
    AutoPtr<TestBinary> copy(child.Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &parent);
    for (uint64_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(copy->GetChild(i), child.GetChild(i));
        EXPECT_EQ(copy->GetChild(i)->GetParent(), copy.get());
        EXPECT_EQ(copy->GetChild(i)->GetAsValueExpr()->GetRefCount(), 1);
    }
    EXPECT_TRUE(copy->IsEqual(&child));
    EXPECT_EQ(CountingValue::s_live, 6);
}

TEST_F(AENodeTemplates, DestructionReleasesTheRightOperandFirst) {
    { TestBinary node(Counting(1), Counting(2)); }
    EXPECT_EQ(CountingValue::s_destroyed, (std::vector<int32_t>{2, 1}));
}

TEST_F(AENodeTemplates, ASharedValueOutlivesOneOfItsParents) {
    SharedPtr<AEValueExpr> shared = Counting(7);
    auto first = std::make_unique<TestBinary>(shared, Counting(1));
    TestBinary second(Counting(2), shared);
    EXPECT_EQ(shared->GetRefCount(), 3);
    EXPECT_EQ(shared->GetParent(), &second);
    first.reset();
    EXPECT_EQ(shared->GetRefCount(), 2);
    EXPECT_EQ(CountingValue::s_destroyed, std::vector<int32_t>{1});
}

// Lists short enough to keep their elements in place and longer ones that keep the rest apart, reserved
// or grown, behave alike: order, parents, replacement, deep copies and release in index order.
TEST_F(AENodeTemplates, ListsOfEveryLengthKeepOrderParentsAndCopies) {
    for (int32_t length : {0, 1, 2, 3, 4, 9, 21}) {
        SCOPED_TRACE(length);
        std::vector<int32_t> originals;
        std::vector<int32_t> replacements;
        for (int32_t i = 0; i < length; ++i) {
            originals.push_back(i);
            replacements.push_back(100 + i);
        }
        CountingValue::s_destroyed.clear();
        {
            AEValueList list;
            // Odd lengths grow as they go; even ones are reserved first.
            if (length % 2 == 0) {
                list.Reserve(static_cast<uint64_t>(length));
            }
            for (int32_t id : originals) {
                EXPECT_EQ(list.AddNode(Counting(id)), static_cast<uint64_t>(id));
            }
            ASSERT_EQ(list.GetNumChildren(), static_cast<uint64_t>(length));
            ExpectInvalidArgument([&] { list.GetChild(static_cast<uint64_t>(length)); });
            ExpectInvalidArgument([&] { list.ReplaceNode(static_cast<uint64_t>(length), Counting(99)); });
            CountingValue::s_destroyed.clear();
            // Each element handed back whole, and dropped here in index order.
            for (int32_t i = 0; i < length; ++i) {
                SharedPtr<AEValueExpr> old = list.ReplaceNode(static_cast<uint64_t>(i), Counting(100 + i));
                EXPECT_EQ(static_cast<CountingValue*>(old.Get())->m_id, i);
            }
            EXPECT_EQ(CountingValue::s_destroyed, originals);
            CountingValue::s_destroyed.clear();
            AutoPtr<AEValueList> copy(list.Clone());
            ASSERT_EQ(copy->GetNumChildren(), static_cast<uint64_t>(length));
            for (uint64_t i = 0; i < static_cast<uint64_t>(length); ++i) {
                EXPECT_EQ(list.GetChild(i)->GetParent(), &list);
                EXPECT_EQ(static_cast<CountingValue*>(list.GetValue(i))->m_id, replacements[i]);
                EXPECT_EQ(copy->GetChild(i)->GetParent(), copy.get());
                EXPECT_NE(copy->GetChild(i), list.GetChild(i));
            }
            EXPECT_TRUE(copy->IsEqual(&list));
            copy.reset();
            EXPECT_EQ(CountingValue::s_destroyed, replacements);
            CountingValue::s_destroyed.clear();
        }
        EXPECT_EQ(CountingValue::s_destroyed, replacements);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
