// Integer and floating-point arithmetic nodes: every width refuses to wrap, one step inside each bound
// computes, division by zero and NULL operands, and the IEEE results of floating values.
#include <sqlext.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using ArithmeticTesting::UnaryFixture;
using Testing::ExpectSqlError;

// One binary operation on one pair: either the expected value or the range error with the operation.
template <class T>
struct IntegerBoundCase {
    const char* name;
    ETArithmeticOperation operation;
    T left;
    T right;
    bool overflows;
    T expected;
};

template <class T>
std::vector<IntegerBoundCase<T>> IntegerBoundCases() {
    constexpr T lo = std::numeric_limits<T>::min();
    constexpr T hi = std::numeric_limits<T>::max();
    std::vector<IntegerBoundCase<T>> cases = {
        {"MaxPlusOne", ET_ARITHMETIC_ADD, hi, 1, true, 0},
        {"BelowMaxPlusOne", ET_ARITHMETIC_ADD, static_cast<T>(hi - 1), 1, false, hi},
        {"MinMinusOne", ET_ARITHMETIC_SUBTRACT, lo, 1, true, 0},
        {"AboveMinMinusOne", ET_ARITHMETIC_SUBTRACT, static_cast<T>(lo + 1), 1, false, lo},
        {"MaxTimesTwo", ET_ARITHMETIC_MULTIPLY, hi, 2, true, 0},
        {"HalfMaxTimesTwo", ET_ARITHMETIC_MULTIPLY, static_cast<T>(hi / 2), 2, false,
         static_cast<T>(hi / 2 * 2)},
        {"TruncatesTowardZero", ET_ARITHMETIC_DIVIDE, 7, 2, false, 3},
    };
    if constexpr (std::is_signed_v<T>) {
        const std::vector<IntegerBoundCase<T>> signedCases = {
            {"MinPlusMinusOne", ET_ARITHMETIC_ADD, lo, -1, true, 0},
            {"MaxMinusMinusOne", ET_ARITHMETIC_SUBTRACT, hi, -1, true, 0},
            {"MinTimesMinusOne", ET_ARITHMETIC_MULTIPLY, lo, -1, true, 0},
            {"AboveMinTimesMinusOne", ET_ARITHMETIC_MULTIPLY, static_cast<T>(lo + 1), -1, false, hi},
            {"MinByMinusOne", ET_ARITHMETIC_DIVIDE, lo, -1, true, 0},
            {"AboveMinByMinusOne", ET_ARITHMETIC_DIVIDE, static_cast<T>(lo + 1), -1, false, hi},
            {"NegativeTruncatesTowardZero", ET_ARITHMETIC_DIVIDE, -7, 2, false, -3},
            {"NegativeDivisorTruncatesTowardZero", ET_ARITHMETIC_DIVIDE, 7, -2, false, -3},
        };
        cases.insert(cases.end(), signedCases.begin(), signedCases.end());
    } else {
        cases.push_back({"ZeroMinusOne", ET_ARITHMETIC_SUBTRACT, 0, 1, true, 0});
        cases.push_back({"MaxByTwo", ET_ARITHMETIC_DIVIDE, hi, 2, false, static_cast<T>(hi / 2)});
    }
    return cases;
}

const char* const kArithmeticOperationNames[] = {"addition", "subtraction", "multiplication", "division",
                                                 "negation"};

template <class T>
void CheckIntegerWidth(int16_t sqlType, bool isUnsigned) {
    for (const IntegerBoundCase<T>& c : IntegerBoundCases<T>()) {
        SCOPED_TRACE(c.name);
        BinaryFixture f(c.operation, sqlType, isUnsigned);
        f.left->Serve(c.left);
        f.right->Serve(c.right);
        if (c.overflows) {
            ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::ScalarFnRangeError,
                           {kArithmeticOperationNames[c.operation]});
        } else {
            EXPECT_EQ(f.Value<T>(), c.expected);
        }
    }

    BinaryFixture division(ET_ARITHMETIC_DIVIDE, sqlType, isUnsigned);
    division.left->Serve(T{5});
    division.right->Serve(T{0});
    ExpectSqlError([&] { division.Evaluate(); }, SESqlErrorId::DivisionByZero, std::vector<std::string>{});
    division.left->ServeNull();
    EXPECT_TRUE(division.Evaluate().IsNull());
    division.left->Serve(T{0});
    division.right->ServeNull();
    EXPECT_TRUE(division.Evaluate().IsNull());

    if constexpr (std::is_signed_v<T>) {
        UnaryFixture negation(sqlType);
        negation.operand->Serve(std::numeric_limits<T>::min());
        ExpectSqlError([&] { negation.Value<T>(); }, SESqlErrorId::ScalarFnRangeError, {"negation"});
        negation.operand->Serve(static_cast<T>(std::numeric_limits<T>::min() + 1));
        EXPECT_EQ(negation.Value<T>(), std::numeric_limits<T>::max());
    }
}

TEST(ETIntegerArithmetic, EveryWidthRefusesToWrapOneStepPastEachBound) {
    {
        SCOPED_TRACE("TINYINT");
        CheckIntegerWidth<int8_t>(SQL_TINYINT, false);
    }
    {
        SCOPED_TRACE("TINYINT UNSIGNED");
        CheckIntegerWidth<uint8_t>(SQL_TINYINT, true);
    }
    {
        SCOPED_TRACE("SMALLINT");
        CheckIntegerWidth<int16_t>(SQL_SMALLINT, false);
    }
    {
        SCOPED_TRACE("SMALLINT UNSIGNED");
        CheckIntegerWidth<uint16_t>(SQL_SMALLINT, true);
    }
    {
        SCOPED_TRACE("INTEGER");
        CheckIntegerWidth<int32_t>(SQL_INTEGER, false);
    }
    {
        SCOPED_TRACE("INTEGER UNSIGNED");
        CheckIntegerWidth<uint32_t>(SQL_INTEGER, true);
    }
    {
        SCOPED_TRACE("BIGINT");
        CheckIntegerWidth<int64_t>(SQL_BIGINT, false);
    }
    {
        SCOPED_TRACE("BIGINT UNSIGNED");
        CheckIntegerWidth<uint64_t>(SQL_BIGINT, true);
    }
}

TEST(ETIntegerArithmetic, UnaryMinusOfAnUnsignedTypeIsRefusedAsAnOperandType) {
    ETDataRequest type(SQL_INTEGER, true);
    Support::SharedPtr<ETValueExpr> operand(new ArithmeticTesting::ScriptedOperand("x", nullptr));
    ExpectSqlError(
        [&] { ETArithmeticExprFactory::MakeNewUnaryArithmeticExpr(type.GetMetadata(), operand, nullptr); },
        SESqlErrorId::InvalidArithmeticOperandType, {"SQL_INTEGER", "negation"});
}

TEST(ETFloatArithmetic, DivisionRefusesOnlyAZeroDivisor) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct DoubleDivisionCase {
        const char* name;
        double divisor;
        bool refused;
    };
    const DoubleDivisionCase cases[] = {
        {"PositiveZero", 0.0, true}, {"NegativeZero", -0.0, true}, {"BelowMachineEpsilon", 1e-17, false},
        {"Tiny", 1e-300, false},     {"NaN", nan, false},
    };
    for (const DoubleDivisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryFixture f(ET_ARITHMETIC_DIVIDE, SQL_DOUBLE);
        f.left->Serve(1.0);
        f.right->Serve(c.divisor);
        if (c.refused) {
            ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::DivisionByZero, std::vector<std::string>{});
        } else {
            const double quotient = f.Value<double>();
            EXPECT_TRUE(std::isnan(c.divisor) ? std::isnan(quotient) : quotient == 1.0 / c.divisor);
        }
    }

    BinaryFixture real(ET_ARITHMETIC_DIVIDE, SQL_REAL);
    real.left->Serve(1.0f);
    real.right->Serve(1e-20f);
    EXPECT_EQ(real.Value<float>(), 1.0f / 1e-20f);
    real.right->Serve(-0.0f);
    ExpectSqlError([&] { real.Evaluate(); }, SESqlErrorId::DivisionByZero, std::vector<std::string>{});
}

// An overflow of finite values has no value; an infinite operand gives its IEEE result.
TEST(ETFloatArithmetic, OverflowIsARangeErrorAndNegationFollowsIeee) {
    for (const ETArithmeticOperation operation :
         {ET_ARITHMETIC_ADD, ET_ARITHMETIC_SUBTRACT, ET_ARITHMETIC_MULTIPLY, ET_ARITHMETIC_DIVIDE}) {
        BinaryFixture overflow(operation, SQL_DOUBLE);
        overflow.left->Serve(1.7e308);
        overflow.right->Serve(operation == ET_ARITHMETIC_DIVIDE
                                  ? 0.5
                                  : (operation == ET_ARITHMETIC_SUBTRACT ? -1.7e308 : 1.7e308));
        SCOPED_TRACE(operation);
        ExpectSqlError([&] { overflow.Evaluate(); }, SESqlErrorId::ScalarFnRangeError);
    }
    BinaryFixture product(ET_ARITHMETIC_MULTIPLY, SQL_DOUBLE);
    product.left->Serve(std::numeric_limits<double>::infinity());
    product.right->Serve(10.0);
    EXPECT_EQ(product.Value<double>(), std::numeric_limits<double>::infinity());

    // Single precision throughout: in double the sum would keep the 1 and round differently.
    BinaryFixture sum(ET_ARITHMETIC_ADD, SQL_REAL);
    sum.left->Serve(16777216.0f);
    sum.right->Serve(1.0f);
    EXPECT_EQ(sum.Value<float>(), 16777216.0f);

    UnaryFixture negation(SQL_DOUBLE);
    negation.operand->Serve(0.0);
    EXPECT_TRUE(std::signbit(negation.Value<double>()));
    negation.operand->Serve(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(negation.Value<double>(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace Orvex::SQLEngine
