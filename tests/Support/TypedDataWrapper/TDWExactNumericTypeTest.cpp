#include "Support/TypedDataWrapper/TDWExactNumericType.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Support/EncodingType.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ExactNumericTestValues.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using Testing::UnscaledText;

std::string TDWExactNumericTypeNarrow(const orvex_wstring& s) {
    return s.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

// Runs body, which must throw a SupportException with the key and parameters given.
void ExpectSupportError(const std::function<void()>& body, const char* key,
                        const std::vector<std::string>& params) {
    try {
        body();
        ADD_FAILURE() << "nothing thrown, expected " << key;
    } catch (const SupportException& e) {
        EXPECT_EQ(TDWExactNumericTypeNarrow(e.GetMessageKeyOrText()), key);
        std::vector<std::string> got;
        for (const orvex_wstring& p : e.GetMessageParams()) {
            got.push_back(TDWExactNumericTypeNarrow(p));
        }
        EXPECT_EQ(got, params);
    }
}

TDWExactNumericType Num(const char* text) {
    return TDWExactNumericType(text, true);
}

TEST(TDWExactNumericType, ParsesTheRepresentationTheTextShows) {
    struct Case {
        const char* text;
        const char* unscaled;
        int16_t exponent;
    };
    const Case cases[] = {
        {"0", "0", 0},
        {"-0", "0", 0},
        {"000", "0", 0},
        {"+0.000", "0", -3},
        {"500", "5", 2},
        {"500.0", "5000", -1},
        {"-0012.3400", "-123400", -4},
        {"1.5E3", "15", 2},
        {"+.5", "5", -1},
        {"5.", "5", 0},
        {".0e5", "0", 4},
        // Zeros with a point and nothing else are zero, as "0.0" is.
        {"0.", "0", 0},
        {"-00.", "0", 0},
        {"0.e5", "0", 5},
        {"00.00E-3", "0", -5},
        {"0.050", "50", -3},
        {"1e32767", "1", 32767},
        {"1e-32767", "1", -32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TDWExactNumericType v(c.text, false);
        ASSERT_TRUE(v.IsValid());
        EXPECT_EQ(UnscaledText(v), c.unscaled);
        EXPECT_EQ(v.Exponent, c.exponent);
    }
    EXPECT_TRUE(TDWExactNumericType(std::string(72, '9'), false).IsValid());
    EXPECT_TRUE(TDWExactNumericType("1" + std::string(80, '0'), false).IsValid());
}

// Plain text ("-0012.3400") has a shorter road than text with an exponent; "e0" changes nothing of
// the value, so both must give the same record: sign, digits, exponent and word count. Texts span
// both sides of 19 and 38 digits, with leading and trailing zeros.
TEST(TDWExactNumericType, PlainTextReadsAsItsExponentForm) {
    std::mt19937_64 rng(20261217);
    for (int n = 0; n < 20000; ++n) {
        std::string text = rng() % 3 == 0 ? "-" : (rng() % 5 == 0 ? "+" : "");
        const std::size_t digits = 1 + rng() % 42;
        const std::size_t point = rng() % 3 == 0 ? digits : rng() % (digits + 1);
        for (std::size_t i = 0; i < digits; ++i) {
            if (i == point) {
                text += '.';
            }
            const uint64_t r = rng() % 10;
            text += static_cast<char>('0' + (r < 3 ? 0 : r));
        }
        if (rng() % 4 == 0) {
            text += '.';
        }
        SCOPED_TRACE(text);
        const TDWExactNumericType plain(text, false);
        const TDWExactNumericType general(text + "e0", false);
        ASSERT_EQ(plain.IsValid(), general.IsValid());
        ASSERT_EQ(plain.Exponent, general.Exponent);
        ASSERT_EQ(plain.WordCount, general.WordCount);
        ASSERT_EQ(std::memcmp(plain.Words, general.Words, sizeof plain.Words), 0);
    }
}

TEST(TDWExactNumericType, RejectsBadTextWithTheWholeTextAsParameter) {
    const std::string tooLong = std::string(73, '7');
    const std::string tooPrecise = "1." + std::string(80, '0');
    const char* const bad[] = {"",
                               "-",
                               "+",
                               ".",
                               "-.",
                               "1,5",
                               "1.2.3",
                               "--1",
                               "1e1.5",
                               " 1",
                               "1 ",
                               "1e",
                               "1e+",
                               "10e32767",
                               "1.5e-32767",
                               "e5",
                               "1e99999",
                               tooLong.c_str(),
                               tooPrecise.c_str(),
                               "-1.2.3"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TDWExactNumericType quiet(text, false);
        EXPECT_FALSE(quiet.IsValid());
        ExpectSupportError([&] { TDWExactNumericType v(text, true); }, "TDWNumericStringError", {text});
    }
    // A NUL inside the counted text is a bad character, not an end.
    EXPECT_FALSE(TDWExactNumericType("12\0"
                                     "3",
                                     4, false)
                     .IsValid());
    EXPECT_TRUE(TDWExactNumericType("12\0"
                                    "3",
                                    2, false)
                    .IsValid());
    TDWExactNumericType reused = Num("7");
    reused.Parse("x", false);
    EXPECT_FALSE(reused.IsValid());
    reused.Parse(orvex_wstring(u"-1.25"), true);
    EXPECT_EQ(reused.ToString(true), "-1.25");
}

TEST(TDWExactNumericType, FormatsWithTheRepresentationsScale) {
    struct Case {
        const char* text;
        const char* withZero;
        const char* withoutZero;
        const char* charArray;
    };
    const Case cases[] = {
        {"12.34", "12.34", "12.34", "12.34"},
        {".34", "0.34", ".34", "0.34"},
        {"-0.005", "-0.005", "-.005", "-0.005"},
        {"0.00", "0.00", ".00", "0"},
        {"500", "500", "500", "500"},
        {"0e3", "0000", "0000", "0000"},
        {"-.5", "-0.5", "-.5", "-0.5"},
        {"5", "5", "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TDWExactNumericType v = Num(c.text);
        EXPECT_EQ(v.ToString(true), c.withZero);
        EXPECT_EQ(v.ToString(false), c.withoutZero);
        std::size_t length = 0;
        const AutoPtr<char[]> chars = v.ToCharArray(length, true);
        EXPECT_EQ(std::string(chars.get()), c.charArray);
        EXPECT_EQ(length, std::strlen(c.charArray));
    }
    TDWExactNumericType invalid("x", false);
    ExpectSupportError([&] { invalid.ToString(true); }, "TDWNumericOperationOnInvalid", {"ToString"});
    std::size_t length = 0;
    ExpectSupportError([&] { invalid.ToCharArray(length, true); }, "TDWNumericOperationOnInvalid",
                       {"ToCharArray"});
    ExpectSupportError([&] { invalid.GetPrecision(); }, "TDWNumericOperationOnInvalid", {"GetPrecision"});
}

TEST(TDWExactNumericType, ComparesValuesNotRepresentations) {
    EXPECT_EQ(Num("5").Compare(Num("5.000")), 2);
    EXPECT_EQ(Num("-1").Compare(Num("0")), 1);
    EXPECT_TRUE(Num("5") == Num("5.000"));
    EXPECT_TRUE(Num("-1e-8000") < Num("1e8000"));
    EXPECT_TRUE(Num("2.5") > 2);
    EXPECT_TRUE(Num("2.0") == 2);
    EXPECT_TRUE(Num("-2.01") <= -2);
    EXPECT_TRUE(Num("3") != 2);
    EXPECT_TRUE(Num("2") >= 2);
}

TEST(TDWExactNumericType, ArithmeticOperators) {
    EXPECT_EQ((Num("1.5") + Num("2.25")).ToString(true), "3.75");
    EXPECT_EQ((Num("1.5") + 2).ToString(true), "3.5");
    EXPECT_EQ((Num("1.5") - Num("2.25")).ToString(true), "-0.75");
    EXPECT_EQ((Num("1.5") * Num("-0.2")).ToString(true), "-0.30");
    EXPECT_EQ((3 * Num("0.5")).ToString(true), "1.5");
    EXPECT_EQ((Num("7") / Num("2")).ToString(true), "3.500000000000000000");
    EXPECT_EQ((Num("1") / Num("3")).ToString(true), "0.333333333333333333");
    EXPECT_EQ((Num("-7") / Num("2")).ToString(true), "-3.500000000000000000");
    EXPECT_EQ((Num("10") / uint64_t{4}).ToString(true), "2.500000000000000000");
    EXPECT_EQ((Num("0.0000000000000000000001") / Num("3")).Exponent, -22);

    TDWExactNumericType sum = Num("1");
    sum += Num("0.01");
    sum += 2;
    sum -= Num("0.5");
    sum *= 2;
    sum *= Num("1.0");
    sum /= Num("5");
    EXPECT_EQ(sum, Num("1.004"));

    // Sums that leave 128 bits, from operands inside and at its edge.
    const TDWExactNumericType maxInt128 = Num("170141183460469231731687303715884105727");
    const TDWExactNumericType minInt128 = Num("-170141183460469231731687303715884105728");
    EXPECT_EQ((maxInt128 + 1).ToString(true), "170141183460469231731687303715884105728");
    EXPECT_EQ((minInt128 - Num("1")).ToString(true), "-170141183460469231731687303715884105729");
    EXPECT_EQ((minInt128 + maxInt128).ToString(true), "-1");
    EXPECT_EQ((maxInt128 - minInt128).ToString(true), "340282366920938463463374607431768211455");
    EXPECT_EQ(((maxInt128 + 1) - Num("1")).WordCount, maxInt128.WordCount);

    ExpectSupportError([] { Num("1") / Num("0"); }, "TDWNumericArithmeticError", {"/"});
    ExpectSupportError([] { Num("1e8000") * Num("1e8000"); }, "TDWNumericArithmeticError", {"*"});
    const std::string nines(72, '9');
    ExpectSupportError(
        [&] { Num(nines.c_str()) + Num(nines.c_str()) + Num(nines.c_str()) + Num(nines.c_str()); },
        "TDWNumericArithmeticError", {"+"});
    TDWExactNumericType invalid("x", false);
    ExpectSupportError([&] { Num("1") - invalid; }, "TDWNumericArithmeticError", {"-"});

    // The in-place form keeps the invalid result, the other leaves its operands alone.
    TDWExactNumericType left = Num("5");
    const TDWExactNumericType right = Num("0");
    EXPECT_THROW(left / right, SupportException);
    EXPECT_EQ(left, 5);
    EXPECT_THROW(left /= right, SupportException);
    EXPECT_FALSE(left.IsValid());
}

TEST(TDWExactNumericType, RemainderHasTheSignOfTheDividend) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"-7", "3", "-1"},   {"7", "-3", "1"},      {"-7", "-3", "-1"},
        {"0.2", "3", "0.2"}, {"7", "3.00", "1.00"}, {"7.5", "2", "1.5"},
        {"1e40", "7", "4"},  {"1e9000", "7", "1"},  {"123456789", "1e-30", "0E-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " % " + c.b);
        const TDWExactNumericType r = Num(c.a) % Num(c.b);
        const TDWExactNumericType expected = Num(c.expected);
        EXPECT_EQ(r.ToString(true), expected.ToString(true));
        TDWExactNumericType inPlace = Num(c.a);
        inPlace %= Num(c.b);
        EXPECT_EQ(inPlace.ToString(true), expected.ToString(true));
    }
    EXPECT_FALSE((Num("5") % Num("0")).IsValid());
}

TEST(TDWExactNumericType, RoundsHalfAwayFromZeroAndChangesScale) {
    struct RoundCase {
        const char* text;
        int16_t scale;
        const char* rounded;
    };
    const RoundCase rounds[] = {
        {"1.25", 1, "1.3"},  {"-1.25", 1, "-1.3"}, {"1.24", 1, "1.2"},
        {"9.99", 1, "10.0"}, {"1.5", 3, "1.5"},    {"1250", -2, "1300"},
    };
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(c.text);
        TDWExactNumericType v = Num(c.text);
        v.Round(c.scale);
        EXPECT_EQ(v.ToString(true), c.rounded);
    }

    struct ScaleCase {
        const char* text;
        int16_t scale;
        const char* setScale;
        const char* truncated;
    };
    const ScaleCase scales[] = {
        {"500", 0, "500", "500"},          {"-1.999", 1, "-1.9", "-1.9"}, {"1.5", 3, "1.500", "1.500"},
        {"12345", 2, "12345", "12345.00"}, {"1e3", -2, "1000", "1000"},   {"-0.5", 0, "0", "0"},
    };
    for (const ScaleCase& c : scales) {
        SCOPED_TRACE(c.text);
        TDWExactNumericType v = Num(c.text);
        v.SetScale(c.scale);
        ASSERT_TRUE(v.IsValid());
        EXPECT_EQ(v.ToString(true), c.setScale);
        TDWExactNumericType t = Num(c.text);
        t.TruncateToScale(c.scale);
        EXPECT_EQ(t.ToString(true), c.truncated);
    }
    TDWExactNumericType far = Num("1.5");
    far.SetScale(9000);
    EXPECT_FALSE(far.IsValid());

    TDWExactNumericType p = Num("-12345.678");
    p.TruncateToPrecisionAndScale(4, 2);
    EXPECT_EQ(p.ToString(true), "-12340");
    EXPECT_EQ(p.Exponent, 1);

    TDWExactNumericType invalid("x", false);
    ExpectSupportError([&] { invalid.Round(1); }, "TDWNumericArithmeticError", {"Round"});
    ExpectSupportError([&] { invalid.Negate(); }, "TDWNumericArithmeticError", {"Negate"});
    ExpectSupportError([&] { invalid.HasFraction(); }, "TDWNumericArithmeticError", {"HasFraction"});
}

TEST(TDWExactNumericType, PrecisionAndFraction) {
    struct Case {
        const char* text;
        int32_t precision;
        bool fraction;
    };
    const Case cases[] = {
        {"0", 0, false},   {"0.00", 2, false}, {"123.45", 5, true}, {"0.005", 3, true},
        {"500", 3, false}, {"1.50", 3, true},  {"2.00", 3, false},  {"-7e-40", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Num(c.text).GetPrecision(), c.precision);
        EXPECT_EQ(Num(c.text).HasFraction(), c.fraction);
    }
    TDWExactNumericType negated = Num("2.5");
    negated.Negate();
    EXPECT_EQ(negated.ToString(true), "-2.5");
    EXPECT_EQ(negated.NegateUnchecked().ToString(true), "2.5");
}

TEST(TDWExactNumericType, ConvertsToIntegersTowardZero) {
    bool outOfRange = true;
    EXPECT_EQ(Num("127.9").GetInt8(outOfRange), 127);
    EXPECT_FALSE(outOfRange);
    Num("128").GetInt8(outOfRange);
    EXPECT_TRUE(outOfRange);
    Num("-0.5").GetUInt8(outOfRange);
    EXPECT_TRUE(outOfRange);
    EXPECT_EQ(Num("-0.5").GetUInt64(outOfRange), 0U);
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(Num("-32768.9").GetInt16(), -32768);
    EXPECT_EQ(Num("65535").GetUInt16(), 65535);
    EXPECT_EQ(Num("4294967295").GetUInt32(), 4294967295U);
    EXPECT_EQ(Num("-2147483648").GetInt32(), INT32_MIN);
    EXPECT_EQ(Num("9223372036854775807").GetInt64(), INT64_MAX);
    EXPECT_EQ(Num("18446744073709551615").GetUInt64(), UINT64_MAX);
    EXPECT_EQ(Num("2.55e2").GetUInt8(), 255);

    ExpectSupportError([] { Num("40000").GetInt16(); }, "TDWNumericOutOfRangeError", {"40000", "int16"});
    ExpectSupportError([] { Num("-0.5").GetUInt32(); }, "TDWNumericOutOfRangeError", {"-0.5", "uint32"});
    ExpectSupportError([] { Num("1e19").GetInt64(); }, "TDWNumericOutOfRangeError",
                       {"10000000000000000000", "int64"});
    ExpectSupportError([] { Num("1e20").GetUInt64(); }, "TDWNumericOutOfRangeError",
                       {"100000000000000000000", "uint64"});
    TDWExactNumericType invalid("x", false);
    ExpectSupportError([&] { invalid.GetInt8(outOfRange); }, "TDWNumericArithmeticError", {"GetInt8"});
    ExpectSupportError([&] { invalid.GetUInt64(); }, "TDWNumericArithmeticError", {"GetUInt64"});
}

// The binary value nearest the decimal one, rounded once: the C library's readers are the oracle.
TEST(TDWExactNumericType, ConvertsToTheNearestDoubleAndFloat) {
    auto nearest = [](const std::string& text, auto zero) -> decltype(zero) {
        if constexpr (std::is_same_v<decltype(zero), float>) {
            return std::strtof(text.c_str(), nullptr);
        } else {
            return std::strtod(text.c_str(), nullptr);
        }
    };
    const char* const texts[] = {
        "2.2250738585072014e-308",  // the smallest normal double, below the power-of-ten table
        "4.9406564584124654e-324",  // the smallest subnormal
        "1.7976931348623157e308",
        "1.000000059604644775390626",  // just above a float midpoint that a double lands on
        "-1.000000059604644775390626",
        "12345678901234567890123456789012345678",
        "0.12345678901234567890123456789012345678",
        "9.9999999999999999999999999999999999999e-200",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Num(text).GetDouble(), nearest(std::string(text), 0.0));
        bool outOfRange = false;
        EXPECT_EQ(Num(text).GetSingle(outOfRange), nearest(std::string(text), 0.0f));
    }
    bool outOfRange = false;
    EXPECT_EQ(Num("1e-400").GetDouble(outOfRange), 0.0);
    EXPECT_FALSE(outOfRange);
    std::mt19937_64 random(20260117);
    for (int i = 0; i < 2000; ++i) {
        std::string text = std::to_string(random() % 9 + 1);
        for (int digit = 1; digit < 38; ++digit) {
            text.push_back(static_cast<char>('0' + random() % 10));
        }
        text += "e" + std::to_string(static_cast<int>(random() % 630) - 360);
        SCOPED_TRACE(text);
        ASSERT_EQ(Num(text.c_str()).GetDouble(outOfRange), nearest(text, 0.0));
    }
}

TEST(TDWExactNumericType, ConvertsToAndFromBinaryFloatingPoint) {
    EXPECT_EQ(Num("0.1").GetDouble(), 0.1);
    EXPECT_EQ(Num("-2.5").GetSingle(), -2.5f);
    bool outOfRange = false;
    Num("1e400").GetDouble(outOfRange);
    EXPECT_TRUE(outOfRange);
    ExpectSupportError([] { Num("1e39").GetSingle(); }, "TDWNumericOutOfRangeError",
                       {"1000000000000000000000000000000000000000", "float"});
    TDWExactNumericType invalid("x", false);
    ExpectSupportError([&] { invalid.GetDouble(); }, "TDWNumericArithmeticError", {"GetDouble"});

    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3.0, "3.000"}, {0.5, "0.50000"}, {1024.0, "1024"}, {0.1, "0.10000000000000001"},
        {-0.0, "0"},    {-2.5, "-2.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TDWExactNumericType(c.value).ToString(true), c.text);
    }
    const TDWExactNumericType big(1e300);
    EXPECT_GT(big.Exponent, 0);
    EXPECT_EQ(big.GetPrecision() - big.Exponent, 16);
    EXPECT_EQ(big.GetDouble(), 1e300);

    EXPECT_EQ(TDWExactNumericType(16777216.0f).ToString(true), "16777216");
    const TDWExactNumericType tenth(0.1f);
    EXPECT_EQ(tenth.GetPrecision(), 7);
    EXPECT_EQ(tenth.GetSingle(), 0.1f);

    ExpectSupportError([] { TDWExactNumericType v(std::numeric_limits<double>::quiet_NaN()); },
                       "TDWNumericValueError", {"NaN"});
    ExpectSupportError([] { TDWExactNumericType v(-std::numeric_limits<float>::infinity()); },
                       "TDWNumericValueError", {"-INFINITY"});
    TDWExactNumericType v = Num("1");
    EXPECT_THROW(v.Set(std::numeric_limits<double>::infinity()), SupportException);
    EXPECT_FALSE(v.IsValid());
}

TEST(TDWExactNumericType, DoublesKeepSeventeenDigitsThatIdentifyThem) {
    // Seventeen significant digits identify every double: read back correctly rounded, the text must
    // give the same double. Whole numbers from 2^53 on are cut to 16 digits.
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double d;
        std::memcpy(&d, &state, sizeof d);
        if (!std::isfinite(d)) {
            continue;
        }
        SCOPED_TRACE(d);
        const TDWExactNumericType v(d);
        ASSERT_TRUE(v.IsValid());
        const std::string unscaled = UnscaledText(v);
        const std::string text = unscaled + "e" + std::to_string(v.Exponent);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        const std::size_t digits = unscaled.size() - (unscaled[0] == '-' ? 1 : 0);
        if (v.Exponent < 0) {
            EXPECT_LE(digits, 17U);
            EXPECT_EQ(back, d) << text;
        } else {
            // Large whole numbers keep 16 digits only.
            EXPECT_LE(digits, 16U);
            EXPECT_LE(std::fabs(back - d), std::fabs(d) * 5e-16) << text;
        }
    }
}

TEST(TDWExactNumericType, IntegerConstructionIsExact) {
    EXPECT_EQ(TDWExactNumericType(int8_t{-128}).ToString(true), "-128");
    EXPECT_EQ(TDWExactNumericType(uint8_t{255}).ToString(true), "255");
    EXPECT_EQ(TDWExactNumericType(int16_t{-32768}).ToString(true), "-32768");
    EXPECT_EQ(TDWExactNumericType(uint16_t{65535}).ToString(true), "65535");
    EXPECT_EQ(TDWExactNumericType(INT32_MIN).ToString(true), "-2147483648");
    EXPECT_EQ(TDWExactNumericType(UINT32_MAX).ToString(true), "4294967295");
    EXPECT_EQ(TDWExactNumericType(INT64_MIN).ToString(true), "-9223372036854775808");
    EXPECT_EQ(TDWExactNumericType(UINT64_MAX).ToString(true), "18446744073709551615");
    TDWExactNumericType v;
    v.Set(int64_t{-65536});
    EXPECT_EQ(v.WordCount, 2);
    EXPECT_EQ(v.Exponent, 0);
}

}  // namespace
}  // namespace Orvex::Support
