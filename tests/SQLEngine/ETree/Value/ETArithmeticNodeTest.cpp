// What every arithmetic node shares: the evaluation protocol and its NULL rule, the tree answers, the
// open protocol, and the data engine's own functors in place of the built-in ones.
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using ArithmeticTesting::MakeArithmeticType;
using ArithmeticTesting::ScriptedOperand;
using ArithmeticTesting::UnaryFixture;
using Support::SharedPtr;
using Testing::ExpectInvalidArgument;
using Testing::ExpectSqlError;
using Testing::Utf8;

TEST(ETArithmeticNode, BothOperandsAreEvaluatedLeftFirstBeforeTheNullRule) {
    BinaryFixture f(ET_ARITHMETIC_DIVIDE, SQL_INTEGER);
    f.left->ServeNull();
    f.right->ServeWith([](Support::SqlData&) { throw std::runtime_error("right failed"); });
    // A NULL left operand does not hide the right one's error.
    EXPECT_THROW(f.Evaluate(), std::runtime_error);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"left.RetrieveData", "right.RetrieveData"}));

    // NULL on either side: the flag is set and the value left as it was.
    *static_cast<int32_t*>(f.result.GetSqlData()->GetBuffer()) = 77;
    f.right->Serve(int32_t{0});
    EXPECT_TRUE(f.Evaluate().IsNull());
    f.left->Serve(int32_t{6});
    f.right->ServeNull();
    EXPECT_TRUE(f.Evaluate().IsNull());
    EXPECT_EQ(*static_cast<int32_t*>(f.result.GetSqlData()->GetBuffer()), 77);

    // The node only ever sets the flag: clearing it is the caller's duty, and the node clears its own
    // operand cells before each row.
    f.right->Serve(int32_t{3});
    EXPECT_FALSE(f.node->RetrieveData(f.result));
    EXPECT_TRUE(f.result.GetSqlData()->IsNull());
    EXPECT_EQ(f.Value<int32_t>(), 2);
}

TEST(ETArithmeticNode, TreeAnswersFollowTheOperator) {
    struct NodeAnswerCase {
        ETArithmeticOperation operation;
        int32_t nodeType;
        const char* logText;
    };
    const NodeAnswerCase cases[] = {
        {ET_ARITHMETIC_ADD, 15, "ETBinaryArithmeticExpr +"},
        {ET_ARITHMETIC_SUBTRACT, 38, "ETBinaryArithmeticExpr -"},
        {ET_ARITHMETIC_MULTIPLY, 27, "ETBinaryArithmeticExpr *"},
        {ET_ARITHMETIC_DIVIDE, 23, "ETBinaryArithmeticExpr \\"},
    };
    for (const NodeAnswerCase& c : cases) {
        SCOPED_TRACE(c.logText);
        BinaryFixture f(c.operation, SQL_DOUBLE);
        EXPECT_EQ(f.node->GetNodeType(), c.nodeType);
        EXPECT_EQ(Utf8(f.node->GetLogString()), c.logText);
        EXPECT_EQ(f.node->GetNumChildren(), 2u);
        EXPECT_EQ(f.node->GetChild(0), f.left);
        EXPECT_EQ(f.node->GetChild(1), f.right);
        ExpectInvalidArgument([&] { f.node->GetChild(2); });
    }
    UnaryFixture unary(SQL_SMALLINT);
    EXPECT_EQ(unary.node->GetNodeType(), 28);
    EXPECT_EQ(Utf8(unary.node->GetLogString()), "ETUnaryArithmeticExpr - (unary)");
    EXPECT_EQ(unary.node->GetNumChildren(), 1u);
    EXPECT_EQ(unary.node->GetChild(0), unary.operand);
    ExpectInvalidArgument([&] { unary.node->GetChild(1); });
}

TEST(ETArithmeticNode, OpenProtocolGoesLeftFirstAndIsOpenStopsAtAClosedLeft) {
    BinaryFixture f(ET_ARITHMETIC_ADD, SQL_BIGINT);
    EXPECT_FALSE(f.node->IsOpen());
    EXPECT_EQ(f.journal, (std::vector<std::string>{"left.IsOpen"}));
    f.journal.clear();
    f.node->Open();
    EXPECT_TRUE(f.node->IsOpen());
    f.node->Update();
    f.node->Reset();
    f.node->Close();
    EXPECT_EQ(f.journal, (std::vector<std::string>{"left.Open", "right.Open", "left.IsOpen", "right.IsOpen",
                                                   "left.Update", "right.Update", "left.Reset", "right.Reset",
                                                   "left.Close", "right.Close"}));
}

TEST(ETArithmeticNode, ConstructionRefusesMissingOperandsAndMistypedCells) {
    ETDataRequest type(SQL_INTEGER, false);
    SharedPtr<ETValueExpr> operand(new ScriptedOperand("x", nullptr));
    ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ET_ARITHMETIC_ADD, type.GetMetadata(), operand,
                                                             nullptr, nullptr);
    });
    ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ET_ARITHMETIC_ADD, type.GetMetadata(), nullptr,
                                                             operand, nullptr);
    });
    ExpectInvalidArgument(
        [&] { ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(type.GetMetadata(), nullptr, nullptr); });
    ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ET_ARITHMETIC_ADD, nullptr, operand, operand,
                                                             nullptr);
    });
    // A plain node made without the data engine's functor has nothing to compute with.
    ETBinaryArithmeticExpr plain(ET_ARITHMETIC_ADD, type.GetMetadata(), operand, type.GetMetadata(), operand,
                                 nullptr);
    ETDataRequest result(SQL_INTEGER, false);
    Testing::ExpectInvalidOperation([&] { plain.RetrieveData(result); }, "RetrieveData");
    // An operand requested in a narrower type than the node reads would be read past its cell.
    auto bigint = MakeArithmeticType(SQL_BIGINT);
    ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
            ET_ARITHMETIC_ADD, bigint.get(), type.GetMetadata(), operand, bigint.get(), operand, nullptr);
    });
}

// A data engine that adds 64-bit integers its own way, counting what happens to its functors.
struct FunctorCounts {
    int created = 0;
    int deleted = 0;
    int executed = 0;
};

class TimeAddingFunctor : public DSIExtBinaryFunctor {
public:
    explicit TimeAddingFunctor(FunctorCounts& counts) : m_counts(counts) { ++m_counts.created; }
    ~TimeAddingFunctor() override { ++m_counts.deleted; }
    ETBoolean Evaluate() override { return ETBoolean(2); }
    bool Execute(ETDataRequest& result) override {
        ++m_counts.executed;
        const bool isNull =
            GetLeftDataRequest()->GetSqlData()->IsNull() || GetRightDataRequest()->GetSqlData()->IsNull();
        result.GetSqlData()->SetNull(isNull);
        return false;
    }

private:
    FunctorCounts& m_counts;
};

class NegatingFunctor : public DSIExtUnaryFunctor {
public:
    explicit NegatingFunctor(FunctorCounts& counts) : m_counts(counts) { ++m_counts.created; }
    ~NegatingFunctor() override { ++m_counts.deleted; }
    bool Execute(ETDataRequest& result) override {
        ++m_counts.executed;
        *static_cast<int32_t*>(result.GetSqlData()->GetBuffer()) =
            -*static_cast<int32_t*>(GetOperandRequest()->GetSqlData()->GetBuffer());
        return false;
    }

private:
    FunctorCounts& m_counts;
};

class CountingFunctorFactory : public IFunctorFactory {
public:
    explicit CountingFunctorFactory(bool answers) : m_answers(answers) {}
    Support::AutoPtr<DSIExtBinaryFunctor> CreateBinaryArithmeticFunctor(
        int32_t, const Support::SqlTypeMetadata&) override {
        ++asked;
        return m_answers ? Support::AutoPtr<DSIExtBinaryFunctor>(new TimeAddingFunctor(counts)) : nullptr;
    }
    Support::AutoPtr<DSIExtBinaryFunctor> CreateComparisonFunctor(int32_t, const Support::SqlTypeMetadata&,
                                                                  const DSI::DSICollation*,
                                                                  ICollatorFactory*) override {
        return nullptr;
    }
    Support::AutoPtr<DSIExtUnaryFunctor> CreateUnaryFunctor(const Support::SqlTypeMetadata&) override {
        ++asked;
        return m_answers ? Support::AutoPtr<DSIExtUnaryFunctor>(new NegatingFunctor(counts)) : nullptr;
    }

    FunctorCounts counts;
    int asked = 0;

private:
    bool m_answers;
};

TEST(ETArithmeticNode, TheDataEnginesFunctorIsAskedFirstAndOwnedByTheNode) {
    // TIME has no built-in arithmetic; the data engine's functor makes it possible.
    auto time = MakeArithmeticType(SQL_TYPE_TIME);
    CountingFunctorFactory engine(true);
    std::vector<std::string> journal;
    SharedPtr<ETValueExpr> left(new ScriptedOperand("left", &journal));
    SharedPtr<ETValueExpr> right(new ScriptedOperand("right", &journal));
    {
        SharedPtr<ETValueExpr> node = ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(
            ET_ARITHMETIC_ADD, time.get(), left, right, &engine);
        ETValueExpr& made = *node;
        EXPECT_EQ(typeid(made), typeid(ETBinaryArithmeticExpr));
        ETDataRequest result(time.get(), true);
        static_cast<ScriptedOperand*>(right.Get())->ServeNull();
        EXPECT_FALSE(node->RetrieveData(result));
        // The functor judged the NULL itself, through the requests it was bound to.
        EXPECT_TRUE(result.GetSqlData()->IsNull());
        EXPECT_EQ(journal, (std::vector<std::string>{"left.RetrieveData", "right.RetrieveData"}));
        EXPECT_EQ(engine.counts.executed, 1);
    }
    EXPECT_EQ(engine.counts.deleted, 1);

    auto integer = MakeArithmeticType(SQL_INTEGER);
    SharedPtr<ETValueExpr> unary =
        ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(integer.get(), left, &engine);
    ETValueExpr& madeUnary = *unary;
    EXPECT_EQ(typeid(madeUnary), typeid(ETUnaryArithmeticExpr));
    ETDataRequest result(SQL_INTEGER, false);
    static_cast<ScriptedOperand*>(left.Get())->ServeNull();
    unary->RetrieveData(result);
    EXPECT_TRUE(result.GetSqlData()->IsNull());
    EXPECT_EQ(engine.counts.executed, 1);
    static_cast<ScriptedOperand*>(left.Get())->Serve(int32_t{5});
    result.GetSqlData()->SetNull(false);
    unary->RetrieveData(result);
    EXPECT_EQ(*static_cast<int32_t*>(result.GetSqlData()->GetBuffer()), -5);

    // An empty operand is refused before the data engine is asked.
    const int asked = engine.asked;
    ExpectInvalidArgument([&] {
        ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ET_ARITHMETIC_ADD, time.get(), left, nullptr,
                                                             &engine);
    });
    EXPECT_EQ(engine.asked, asked);

    // One that answers nothing leaves the built-in selection, and its refusal, in place.
    CountingFunctorFactory silent(false);
    ExpectSqlError(
        [&] {
            ETArithmeticExprFactory::MakeNewBinaryArithmeticExpr(ET_ARITHMETIC_ADD, time.get(), left, right,
                                                                 &silent);
        },
        SESqlErrorId::InvalidBinaryArithmeticOperandType);
    EXPECT_EQ(silent.asked, 1);
}

class RecordingVisitor : public ETNodeVisitor {
public:
    void DefaultVisit(ETNode*) override { visited.push_back("default"); }
    void VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr*) override { visited.push_back("binary"); }
    void VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr*) override { visited.push_back("unary"); }
    std::vector<std::string> visited;
};

TEST(ETArithmeticNode, TemplateInstancesAreVisitedAsTheirPlainClass) {
    BinaryFixture binary(ET_ARITHMETIC_MULTIPLY, SQL_REAL);
    UnaryFixture unary(SQL_REAL);
    RecordingVisitor visitor;
    binary.node->Accept(visitor);
    unary.node->Accept(visitor);
    EXPECT_EQ(visitor.visited, (std::vector<std::string>{"binary", "unary"}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
