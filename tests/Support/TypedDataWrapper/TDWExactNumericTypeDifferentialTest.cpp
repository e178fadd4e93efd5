// Exact numerics against expected results computed with Python's decimal module
// (generate_exact_numeric_cases.py writes ExactNumericCases.inc).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Support/SupportException.h"

#include "Support/TypedDataWrapper/ExactNumericTestValues.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

using Testing::MakeExact;
using Testing::UnscaledText;

// DivideWide carries the quotient to the widest fractional scale a division result has.
enum class Op { Add, Subtract, Multiply, Divide, DivideWide, Remainder, Round, Truncate, Compare };
constexpr int16_t kWideDivisionScale = 37;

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
    case Op::DivideWide:
        return "/37";
    case Op::Remainder:
        return "%";
    case Op::Round:
        return "round";
    case Op::Truncate:
        return "truncate";
    case Op::Compare:
        return "compare";
    }
    return "?";
}

TEST(TDWExactNumericTypeKernel, ArithmeticMatchesDecimalModule) {
    int failures = 0;
    for (const ArithmeticCase& c : kArithmeticCases) {
        if (c.op == Op::Remainder || c.op == Op::Truncate) {
            continue;  // value type operations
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
        case Op::DivideWide:
            a.DivideInPlace(b, -kWideDivisionScale);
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
        case Op::Truncate:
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

TEST(TDWExactNumericType, TextMatchesDecimalModule) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.text);
        const TDWExactNumericType v(c.text, std::strlen(c.text), false);
        ASSERT_EQ(v.IsValid(), c.valid);
        if (!c.valid) {
            EXPECT_THROW(TDWExactNumericType(c.text, std::strlen(c.text), true), SupportException);
            continue;
        }
        EXPECT_EQ(UnscaledText(v), c.unscaled);
        EXPECT_EQ(v.Exponent, c.exponent);
        if (c.withLeadingZero != nullptr) {
            EXPECT_EQ(v.ToString(true), c.withLeadingZero);
            EXPECT_EQ(v.ToString(false), c.withoutLeadingZero);
            // The text reads back as the same value; with a point, as the same representation too.
            const TDWExactNumericType again(v.ToString(true), true);
            EXPECT_TRUE(again == v);
            if (v.Exponent < 0) {
                EXPECT_EQ(UnscaledText(again), UnscaledText(v));
                EXPECT_EQ(again.Exponent, v.Exponent);
            }
        }
    }
}

TEST(TDWExactNumericType, OperatorsMatchDecimalModule) {
    int failures = 0;
    for (const ArithmeticCase& c : kArithmeticCases) {
        if (c.op == Op::Compare) {
            const TDWExactNumericType a = MakeExact(c.a, c.aExponent);
            const TDWExactNumericType b = MakeExact(c.b, c.bExponent);
            const int expected = std::stoi(c.expected);
            EXPECT_EQ(a.Compare(b), expected)
                << c.a << "e" << c.aExponent << " vs " << c.b << "e" << c.bExponent;
            EXPECT_EQ(a < b, expected == 1);
            EXPECT_EQ(a == b, expected == 2);
            EXPECT_EQ(a > b, expected == 3);
            continue;
        }
        SCOPED_TRACE(std::string(c.a) + "e" + std::to_string(c.aExponent) + " " + OpName(c.op) + " " + c.b +
                     "e" + std::to_string(c.bExponent));
        const TDWExactNumericType a = MakeExact(c.a, c.aExponent);
        const TDWExactNumericType b = MakeExact(c.b, c.bExponent);
        TDWExactNumericType r;
        bool threw = false;
        try {
            switch (c.op) {
            case Op::Add:
                r = a + b;
                break;
            case Op::Subtract:
                r = a - b;
                break;
            case Op::Multiply:
                r = a * b;
                break;
            case Op::Divide:
                r = a / b;
                break;
            case Op::DivideWide:
                r = a.Divide(b, kWideDivisionScale);
                break;
            case Op::Remainder:
                r = a % b;
                break;
            case Op::Round:
                r = a;
                r.Round(c.bExponent);
                break;
            case Op::Truncate:
                // Never throws: an unrepresentable result is only marked invalid.
                r = a;
                r.TruncateToScale(c.bExponent);
                threw = !r.IsValid();
                break;
            case Op::Compare:
                break;
            }
        } catch (const SupportException&) {
            threw = true;
        }
        const bool matches =
            threw != c.valid &&
            (!c.valid || (UnscaledText(r) == c.expected && r.Exponent == c.expectedExponent));
        if (!matches) {
            ADD_FAILURE() << "got " << (threw ? "a failure" : UnscaledText(r)) << "e" << r.Exponent
                          << ", expected " << (c.valid ? c.expected : "a failure") << "e"
                          << c.expectedExponent;
            if (++failures > 20) {
                FAIL() << "too many mismatches";
            }
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
