// Exact numeric arithmetic nodes against Python's integers and decimal module: the scale each operator
// gives its result (rounded half away from zero), the precision it must fit, the zero divisor and NULL
// operands.
#include <sqlext.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ArithmeticTestSupport.h"
#include "tests/SourceTree.h"

namespace Orvex::SQLEngine {
namespace {

using ArithmeticTesting::BinaryFixture;
using ArithmeticTesting::UnaryFixture;
using Support::TDWExactNumericType;
using Testing::ExpectSqlError;

TDWExactNumericType ExactOf(const std::string& text) {
    return TDWExactNumericType(text, true);
}

int32_t ScaleOfText(const std::string& text) {
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int32_t>(text.size() - point - 1);
}

// The node's value and scale against the expected text's. The value type drops trailing zeros of a
// product, and gives a zero product no scale: neither changes the value, so a product's scale may be
// coarser where the digits dropped were zeros.
void ExpectExact(const TDWExactNumericType& got, const std::string& expected, bool isProduct = false) {
    EXPECT_TRUE(got == ExactOf(expected)) << got.ToString(true) << " != " << expected;
    const int32_t gotScale = got.Exponent < 0 ? -got.Exponent : 0;
    if (isProduct) {
        EXPECT_LE(gotScale, ScaleOfText(expected)) << got.ToString(true) << " vs " << expected;
    } else if (got != 0) {
        EXPECT_EQ(gotScale, ScaleOfText(expected)) << got.ToString(true) << " vs " << expected;
    }
}

// The result type is DECIMAL(38, resultScale).
struct ExactFixture : BinaryFixture {
    ExactFixture(ETArithmeticOperation operation, int16_t resultScale)
        : BinaryFixture(operation, SQL_DECIMAL) {
        result.GetMetadata()->SetPrecision(38);
        result.GetMetadata()->SetScale(resultScale);
    }
    void Serve(const std::string& left, const std::string& right) {
        this->left->Serve(ExactOf(left));
        this->right->Serve(ExactOf(right));
    }
};

std::vector<std::string> RunExactOracle() {
    const std::string command =
        "python3 '" +
        (Orvex::Testing::SourceRoot() / "tests/SQLEngine/ETree/Value/exact_arithmetic_oracle.py").string() +
        "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> lines;
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    EXPECT_EQ(pclose(pipe.release()), 0) << command;
    return lines;
}

TEST(ETExactArithmetic, AgreesWithPythonOnSeededOperandsOfUpTo38Digits) {
    const std::vector<std::string> lines = RunExactOracle();
    ASSERT_GT(lines.size(), 1000u);
    const std::map<std::string, ETArithmeticOperation> operations = {{"+", ET_ARITHMETIC_ADD},
                                                                     {"-", ET_ARITHMETIC_SUBTRACT},
                                                                     {"*", ET_ARITHMETIC_MULTIPLY},
                                                                     {"/", ET_ARITHMETIC_DIVIDE}};
    std::map<std::string, std::unique_ptr<ExactFixture>> binaries;
    for (const auto& [symbol, operation] : operations) {
        binaries[symbol] = std::make_unique<ExactFixture>(operation, 0);
    }
    const std::map<std::string, std::string> operationNames = {
        {"+", "addition"}, {"-", "subtraction"}, {"*", "multiplication"}, {"/", "division"}};
    UnaryFixture negation(SQL_DECIMAL);
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string symbol, left, right, expected;
        int resultScale = 0;
        fields >> symbol >> left >> right >> resultScale >> expected;
        SCOPED_TRACE(line);
        if (symbol == "n") {
            negation.operand->Serve(ExactOf(left));
            ExpectExact(negation.Value<TDWExactNumericType>(), expected);
            continue;
        }
        ExactFixture& f = *binaries.at(symbol);
        f.result.GetMetadata()->SetScale(static_cast<int16_t>(resultScale));
        f.Serve(left, right);
        if (expected == "range") {
            ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::ScalarFnRangeError,
                           std::vector<std::string>{operationNames.at(symbol)});
            continue;
        }
        ExpectExact(f.Value<TDWExactNumericType>(), expected, symbol == "*");
    }
}

TEST(ETExactArithmetic, EachOperatorSettlesTheScaleItsOwnWay) {
    struct ExactScaleCase {
        const char* name;
        ETArithmeticOperation operation;
        const char* left;
        const char* right;
        int16_t resultScale;
        const char* expected;
    };
    const ExactScaleCase cases[] = {
        {"SumKeepsItsScaleWithinTheResults", ET_ARITHMETIC_ADD, "1.10", "2.2", 3, "3.30"},
        {"SumRoundsHalfAwayToTheResultScale", ET_ARITHMETIC_ADD, "1.15", "-2.2", 1, "-1.1"},
        {"DifferenceRoundsHalfAway", ET_ARITHMETIC_SUBTRACT, "0.25", "0", 1, "0.3"},
        {"ProductRoundsHalfAway", ET_ARITHMETIC_MULTIPLY, "1.5", "1.5", 1, "2.3"},
        {"NegativeProductRoundsHalfAway", ET_ARITHMETIC_MULTIPLY, "-1.5", "1.5", 1, "-2.3"},
        {"CoarserProductKeepsItsScale", ET_ARITHMETIC_MULTIPLY, "1.5", "1.5", 4, "2.25"},
        {"QuotientRoundsHalfAway", ET_ARITHMETIC_DIVIDE, "2", "3", 4, "0.6667"},
        {"NegativeQuotientRoundsHalfAway", ET_ARITHMETIC_DIVIDE, "-2", "3", 4, "-0.6667"},
        {"EighthAtTwoPlaces", ET_ARITHMETIC_DIVIDE, "1", "8", 2, "0.13"},
        {"QuotientBelowHalfRoundsDown", ET_ARITHMETIC_DIVIDE, "1", "7", 3, "0.143"},
        {"ZeroDividend", ET_ARITHMETIC_DIVIDE, "0", "5", 0, "0"},
    };
    for (const ExactScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExactFixture f(c.operation, c.resultScale);
        f.Serve(c.left, c.right);
        ExpectExact(f.Value<TDWExactNumericType>(), c.expected);
    }

    UnaryFixture negation(SQL_DECIMAL);
    negation.operand->Serve(ExactOf("-12.50"));
    ExpectExact(negation.Value<TDWExactNumericType>(), "12.50");
}

// Results wider than the value type's 72 digits at the result's scale, or than the result type's 38, are
// refused, never shortened.
TEST(ETExactArithmetic, AResultTooWideForAnyDecimalIsARangeError) {
    const std::string nines38(38, '9');
    const std::string tenTo60 = "1" + std::string(60, '0');
    const std::string tenTo70 = "1" + std::string(70, '0');
    const std::string tiny = "0." + std::string(29, '0') + "1";
    struct WideCase {
        const char* name;
        ETArithmeticOperation operation;
        const char* operationName;
        std::string left;
        std::string right;
        int16_t resultScale;
    };
    const WideCase cases[] = {
        {"ProductOf76Digits", ET_ARITHMETIC_MULTIPLY, "multiplication", nines38, nines38, 0},
        {"SumOf91Digits", ET_ARITHMETIC_ADD, "addition", tenTo60, tiny, 30},
        {"DifferenceOf91Digits", ET_ARITHMETIC_SUBTRACT, "subtraction", tiny, tenTo60, 30},
        {"QuotientOf77Digits", ET_ARITHMETIC_DIVIDE, "division", tenTo70, "1", 6},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExactFixture f(c.operation, c.resultScale);
        f.Serve(c.left, c.right);
        ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::ScalarFnRangeError,
                       std::vector<std::string>{c.operationName});
    }
    // Digits dropped below the result's scale leave the rounded product exact.
    const std::string nines35(35, '9');
    ExactFixture f(ET_ARITHMETIC_MULTIPLY, 2);
    f.Serve(nines35 + "." + nines35, "1." + nines35);
    ExpectExact(f.Value<TDWExactNumericType>(), "1" + nines35 + ".00");
    // One whole digit more than DECIMAL(38,2) has.
    f.Serve(nines35 + "0", "10");
    ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::ScalarFnRangeError,
                   std::vector<std::string>{"multiplication"});
}

TEST(ETExactArithmetic, ZeroAtAnyScaleIsRefusedAsDivisorButNullIsNot) {
    ExactFixture f(ET_ARITHMETIC_DIVIDE, 2);
    f.Serve("5", "0.00");
    ExpectSqlError([&] { f.Evaluate(); }, SESqlErrorId::DivisionByZero, std::vector<std::string>{});
    f.left->ServeNull();
    EXPECT_TRUE(f.Evaluate().IsNull());
    f.Serve("0", "0");
    f.right->ServeNull();
    EXPECT_TRUE(f.Evaluate().IsNull());
}

}  // namespace
}  // namespace Orvex::SQLEngine
