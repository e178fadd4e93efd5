// The kernel's arithmetic against expected results computed with Python's decimal module
// (generate_exact_numeric_cases.py writes ExactNumericCases.inc).
#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/ExactNumericTestValues.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

using Testing::MakeExact;
using Testing::UnscaledText;

enum class Op { Add, Subtract, Multiply, Divide, Remainder, Round, Compare };

struct ArithmeticCase {
    Op op;
    const char* a;
    int16_t aExponent;
    const char* b;
    int16_t bExponent;
    const char* expected;
    int16_t expectedExponent;
    bool valid;
};

struct TextCase {
    const char* text;
    bool valid;
    const char* unscaled;
    int16_t exponent;
    const char* withLeadingZero;
    const char* withoutLeadingZero;
};

#include "Support/TypedDataWrapper/ExactNumericCases.inc"

const char* OpName(Op op) {
    switch (op) {
    case Op::Add:
        return "+";
    case Op::Subtract:
        return "-";
    case Op::Multiply:
        return "*";
    case Op::Divide:
        return "/";
    case Op::Remainder:
        return "%";
    case Op::Round:
        return "round";
    case Op::Compare:
        return "compare";
    }
    return "?";
}

TEST(TDWExactNumericTypeKernel, ArithmeticMatchesDecimalModule) {
    int failures = 0;
    for (const ArithmeticCase& c : kArithmeticCases) {
        if (c.op == Op::Remainder) {
            continue;  // the remainder belongs to the value type
        }
        SCOPED_TRACE(std::string(c.a) + "e" + std::to_string(c.aExponent) + " " + OpName(c.op) + " " + c.b +
                     "e" + std::to_string(c.bExponent));
        TDWExactNumericType a = MakeExact(c.a, c.aExponent);
        const TDWExactNumericType b = MakeExact(c.b, c.bExponent);
        switch (c.op) {
        case Op::Add:
            a.AddInPlace(b);
            break;
        case Op::Subtract:
            a.SubtractInPlace(b);
            break;
        case Op::Multiply:
            a.MultiplyInPlace(b);
            break;
        case Op::Divide:
            a.DivideInPlace(b, -18);
            break;
        case Op::Round:
            a.RoundToExponent(-c.bExponent);
            break;
        case Op::Compare:
            EXPECT_EQ(a.CompareValues(b), std::stoi(c.expected));
            EXPECT_EQ(b.CompareValues(a), 4 - std::stoi(c.expected));
            EXPECT_EQ(a.CompareValues(a), 2);
            continue;
        case Op::Remainder:
            break;
        }
        const bool matches =
            (a.Status == 0) == c.valid &&
            (!c.valid || (UnscaledText(a) == c.expected && a.Exponent == c.expectedExponent));
        if (!matches) {
            ADD_FAILURE() << "got " << (a.Status == 0 ? UnscaledText(a) : "invalid") << "e" << a.Exponent
                          << ", expected " << (c.valid ? c.expected : "invalid") << "e" << c.expectedExponent;
            if (++failures > 20) {
                FAIL() << "too many mismatches";
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
