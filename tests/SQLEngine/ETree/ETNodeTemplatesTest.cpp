#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETNodeListT.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;

std::vector<int32_t> g_destroyed;

// A value leaf that records when it is destroyed.
class Leaf : public ETValueExpr {
public:
    explicit Leaf(int32_t id) : m_id(id) {}
    ~Leaf() override { g_destroyed.push_back(m_id); }
    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"Leaf"; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void Open() override {}
    bool RetrieveData(ETDataRequest&) override { return false; }

    int32_t m_id;
};

template <class Base>
class Named : public Base {
public:
    using Base::Base;
    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 1; }
    Support::orvex_wstring GetLogString() const override { return u"Named"; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void Open() override {}
    bool RetrieveData(ETDataRequest&) override { return false; }
};

using Shared = SharedPtr<ETValueExpr>;
using Unary = Named<ETUnaryExprT<ETValueExpr, ETValueExpr, AutoPtr<ETValueExpr>>>;
using ETNodeTemplatesBinary =
    Named<ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr, Shared, AutoPtr<ETValueExpr>>>;
using List = Named<ETNodeListT<ETValueExpr, ETValueExpr>>;

TEST(ETNodeTemplates, ChildrenAreHeldAndReleasedInOrder) {
    g_destroyed.clear();
    {
        Shared shared(new Leaf(1));
        ETNodeTemplatesBinary binary(shared, AutoPtr<ETValueExpr>(new Leaf(2)));
        EXPECT_EQ(binary.GetNumChildren(), 2u);
        EXPECT_EQ(binary.GetChild(0), shared.Get());
        EXPECT_EQ(binary.GetRightOperand(), binary.GetChild(1));
        Testing::ExpectInvalidArgument([&] { binary.GetChild(2); });
        shared = Shared();
    }
    // The right operand goes first; the shared left one lived while the node held it.
    EXPECT_EQ(g_destroyed, (std::vector<int32_t>{2, 1}));

    Unary unary(AutoPtr<ETValueExpr>(new Leaf(3)));
    EXPECT_EQ(unary.GetNumChildren(), 1u);
    EXPECT_EQ(unary.GetChild(0), unary.GetOperand());
    Testing::ExpectInvalidArgument([&] { unary.GetChild(1); });
}

TEST(ETNodeTemplates, MissingOperandsAreRefused) {
    g_destroyed.clear();
    Testing::ExpectInvalidArgument([] { Unary(AutoPtr<ETValueExpr>()); });
    Testing::ExpectInvalidArgument(
        [] { ETNodeTemplatesBinary(Shared(), AutoPtr<ETValueExpr>(new Leaf(4))); });
    Testing::ExpectInvalidArgument(
        [] { ETNodeTemplatesBinary(Shared(new Leaf(5)), AutoPtr<ETValueExpr>()); });
    // A refused construction releases what it was given.
    EXPECT_EQ(g_destroyed, (std::vector<int32_t>{4, 5}));
}

TEST(ETNodeTemplates, ListKeepsItsEntriesInOrder) {
    g_destroyed.clear();
    {
        List list;
        Shared first(new Leaf(6));
        list.AddNode(first);
        list.AddNode(Shared(new Leaf(7)));
        Testing::ExpectInvalidArgument([&] { list.AddNode(Shared()); });
        EXPECT_EQ(list.GetNumChildren(), 2u);
        EXPECT_EQ(list.GetChild(0), first.Get());
        Testing::ExpectInvalidArgument([&] { list.GetChild(2); });
    }
    EXPECT_EQ(g_destroyed.size(), 2u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
