#include "Support/TypedDataWrapper/NumberConverter.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/NumberConverterTestSupport.h"

namespace Orvex::Support {
namespace {

using Testing::OutcomeOf;
using NC = NumberConverter;

constexpr double kInf = std::numeric_limits<double>::infinity();

uint64_t BitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double DoubleFromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Format(double value, uint16_t precision) {
    char buffer[32];
    const std::size_t length = NC::FormatDouble(value, buffer, precision);
    EXPECT_EQ(length, std::strlen(buffer));
    return std::string(buffer, length);
}

// The reference texts, from std::to_chars: the plain form with the decimals the precision leaves, or
// the C general form with the exponent widened to three digits.
std::string ReferenceFormat(double value, unsigned precision) {
    char text[64];
    const double a = std::fabs(value);
    if (a > 2147483647.0 || a < std::pow(10.0, -double(precision)) || a == 0) {
        char* end =
            std::to_chars(text, text + 64, value, std::chars_format::general, precision == 0 ? 1 : precision)
                .ptr;
        std::string result(text, end);
        const std::size_t e = result.find('e');
        if (e != std::string::npos) {
            while (result.size() - (e + 2) < 3) {
                result.insert(e + 2, "0");
            }
        }
        return result;
    }
    const unsigned integerDigits = a < 1 ? 0 : unsigned(std::to_string(uint64_t(a)).size());
    const unsigned decimals = precision > integerDigits ? precision - integerDigits : 0;
    std::string result(text, std::to_chars(text, text + 64, value, std::chars_format::fixed, decimals).ptr);
    if (result.find('.') != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.') {
            result.pop_back();
        }
    }
    return result;
}

struct FormatCase {
    double value;
    const char* text;
};

TEST(NumberConverterFloat, DoublesGetFifteenSignificantDigits) {
    const FormatCase cases[] = {
        {1.5, "1.5"},
        {0.1, "0.1"},
        {100, "100"},
        {123456.789, "123456.789"},
        {1.0 / 3, "0.333333333333333"},
        {2147483647, "2147483647"},
        {2147483648.0, "2147483648"},
        {1e15, "1e+015"},
        {1e-16, "1e-016"},
        {1.5e-16, "1.5e-016"},
        {1.5e-10, "0.00000000015"},
        {1e100, "1e+100"},
        {-1.7976931348623157e308, "-1.79769313486232e+308"},
        {4.9406564584124654e-324, "4.94065645841247e-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {-2.5, "-2.5"},
        {2147483646.75, "2147483646.75"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NC::ConvertDoubleToString(c.value), c.text);
    }
}

TEST(NumberConverterFloat, SinglesGetSevenSignificantDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.1f, "0.1"},
                 {1.1f, "1.1"},
                 {1e9f, "1000000000"},
                 {5e-8f, "5e-008"},
                 {-3.4028235e38f, "-3.402823e+038"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NC::ConvertSingleToString(c.value), c.text);
    }
}

TEST(NumberConverterFloat, SpecialValuesAreWordsWithoutNul) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {DoubleFromBits(0x7FF0000000000001ull), "NaN"},
        {DoubleFromBits(0xFFF7654321000000ull), "NaN"},
        {kInf, "INFINITY"},
        {-kInf, "-INFINITY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(NC::ConvertDoubleToCharArray(c.value, buffer), std::strlen(c.text));
        EXPECT_EQ(std::string(buffer, std::strlen(c.text) + 1), std::string(c.text) + "#");
        EXPECT_EQ(NC::ConvertDoubleToString(c.value), c.text);
        EXPECT_EQ(NC::ConvertSingleToString(static_cast<float>(c.value)), c.text);
    }
}

TEST(NumberConverterFloat, FormatDoubleRoundsTheStoredValueTiesToEven) {
    const struct {
        double value;
        uint16_t precision;
        const char* text;
    } cases[] = {
        {1.25, 2, "1.2"},  // tie, even fraction stays
        {1.75, 2, "1.8"},  // tie, odd fraction goes up
        {9.96, 2, "10"},   // fraction carries into the integer part
        {2.5, 0, "2"},     // integer tie to even
        {3.5, 0, "4"},
        {9.5, 1, "10"},  // tie that carries
        {99.5, 2, "100"},
        {0.15, 1, "0.1"},  // the stored value lies below 0.15
        {0.000123456789012345, 15, "0.000123456789012"},
        {123456789.7, 7, "123456790"},  // the whole integer part, beyond the precision
        {1e-5, 2, "1e-005"},            // below 10^-precision: general form
        {0.5, 0, "0.5"},
        {1.5, 40, "1.5"},  // precision lowered to 15
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " p" + std::to_string(c.precision));
        EXPECT_EQ(Format(c.value, c.precision), c.text);
    }
}

TEST(NumberConverterFloat, FormatDoubleMatchesToCharsOnRandomValues) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-17, 10.5);
    for (int i = 0; i < 200000; ++i) {
        double value;
        switch (i % 4) {
        case 0:  // any bit pattern: mostly the general form
            value = DoubleFromBits(random());
            if (!std::isfinite(value)) {
                continue;
            }
            break;
        case 1:  // exact binary fractions, where ties happen
            value = double(random() % 100000000) / double(uint64_t(1) << (random() % 30));
            break;
        default:  // every magnitude of the plain range
            value = std::pow(10.0, exponent(random)) * ((random() & 1) ? -1 : 1);
            break;
        }
        const unsigned precision = unsigned(random() % 16);
        ASSERT_EQ(Format(value, uint16_t(precision)), ReferenceFormat(value, precision))
            << std::hexfloat << value << " p" << precision;
    }
}

TEST(NumberConverterFloat, SpecialWordsAreReadWithoutRegardToCase) {
    const struct {
        const char* text;
        double value;
    } words[] = {{"inf", kInf},   {"INF", kInf},        {"Infinity", kInf}, {"infin", kInf},
                 {"-inf", -kInf}, {"-INFINITY", -kInf}, {"nan", NAN},       {"NAN", NAN}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.text);
        const double value = NC::ConvertCharsToDouble(w.text, true);
        if (std::isnan(w.value)) {
            EXPECT_EQ(BitsOf(value), 0x7FF8000000000000ull);
            const float single = NC::ConvertCharsToSingle(w.text, true);
            uint32_t singleBits;
            std::memcpy(&singleBits, &single, sizeof singleBits);
            EXPECT_EQ(singleBits, 0x7FC00000u);
        } else {
            EXPECT_EQ(value, w.value);
            EXPECT_EQ(NC::ConvertCharsToSingle(w.text, true), static_cast<float>(w.value));
        }
    }
    for (const char* notAWord : {"+inf", "-nan", "in", "infinityx"}) {
        SCOPED_TRACE(notAWord);
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertCharsToDouble(notAWord, true); }),
                  std::string("StrToNumConvFailed('") + notAWord + "')");
        EXPECT_EQ(NC::ConvertCharsToDouble(notAWord, false), 0.0);
    }
}

TEST(NumberConverterFloat, ParsersFollowTheStrictAndLenientRules) {
    const struct {
        const char* text;
        bool strict;
        const char* outcome;
    } cases[] = {
        {" 1.5", true, "=1.5"},
        {"\t\n+1.5", true, "=1.5"},
        {"1.5 ", true, "StrToNumConvFailed('1.5 ')"},
        {"", true, "=0"},
        {" ", true, "StrToNumConvFailed(' ')"},
        {"1e", true, "StrToNumConvFailed('1e')"},
        {"1e+", true, "StrToNumConvFailed('1e+')"},
        {".5", true, "=0.5"},
        {"5.", true, "=5"},
        {".", true, "StrToNumConvFailed('.')"},
        {"-", true, "StrToNumConvFailed('-')"},
        {"1e400", true, "=inf"},
        {"-1e400", true, "=-inf"},
        {"1e-400", true, "=0"},
        {"0x1A", true, "StrToNumConvFailed('0x1A')"},
        {"1,5", true, "StrToNumConvFailed('1,5')"},
        {"1E+02", true, "=100"},
        {"1e0000000000000000000002", true, "=100"},
        {"1e99999999999999999999", true, "=inf"},
        {"1.5abc", false, "=1.5"},
        {"abc", false, "=0"},
        {"1e", false, "=1"},
        {"1,5", false, "=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + (c.strict ? "' strict" : "' lenient"));
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertCharsToDouble(c.text, c.strict); }), c.outcome);
        EXPECT_EQ(OutcomeOf([&] { return NC::ConvertStringToDouble(c.text, c.strict); }), c.outcome);
    }
    EXPECT_TRUE(std::signbit(NC::ConvertCharsToDouble("-0", true)));
    EXPECT_TRUE(std::signbit(NC::ConvertCharsToDouble("-1e-400", true)));
    // The counted and string forms end the text at its first NUL.
    EXPECT_EQ(NC::ConvertCharsWithLengthToDouble("1.\0"
                                                 "5",
                                                 4, true),
              1.0);
    EXPECT_EQ(NC::ConvertStringToSingle(std::string("2.5\0x", 5), true), 2.5f);
    EXPECT_EQ(NC::ConvertCharsWithLengthToSingle("2.5e1", 3, true), 2.5f);
}

TEST(NumberConverterFloat, DecimalTextToDoubleReportsWhereTheNumberEnds) {
    const struct {
        const char* text;
        double value;
        std::ptrdiff_t consumed;
    } cases[] = {
        {"  -12.5e1xyz", -125, 9},
        {"1e", 1, 1},
        {"1e+", 1, 1},
        {"1.e2", 100, 4},
        {"+", 0, 0},
        {"  +.", 0, 0},
        {"- 1", 0, 0},
        {"007", 7, 3},
        {"1.2.3", 1.2, 3},
        {"inf", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const char* end = nullptr;
        EXPECT_EQ(NC::DecimalTextToDouble(c.text, &end), c.value);
        EXPECT_EQ(end - c.text, c.consumed);
    }
    EXPECT_EQ(NC::DecimalTextToDouble("2.5"), 2.5);
    // Exponents above the limit count as the limit, which a very long mantissa can bring back down.
    const std::string longMantissa = "0." + std::string(20000, '0') + "1e+20010";
    EXPECT_EQ(NC::DecimalTextToDouble(longMantissa.c_str()), 0.01);
}

TEST(NumberConverterFloat, ParsingRoundsCorrectly) {
    EXPECT_EQ(BitsOf(NC::DecimalTextToDouble("2.2250738585072011e-308")), 0x000FFFFFFFFFFFFFull);
    EXPECT_EQ(NC::ConvertCharsToSingle("3.4028235e38", true), std::numeric_limits<float>::max());
    EXPECT_EQ(NC::ConvertCharsToSingle("1e39", true), std::numeric_limits<float>::infinity());
    EXPECT_EQ(NC::ConvertCharsToSingle("-1e39", true), -std::numeric_limits<float>::infinity());
    // Just above the midpoint between 1 and the next float: going through a double would land on the
    // midpoint and round down to 1.
    EXPECT_EQ(NC::ConvertCharsToSingle("1.000000059604644775390625000000001", true),
              std::nextafter(1.0f, 2.0f));

    // Leading and trailing zeros, digits beyond the nineteenth, runs of eight digits split by the point.
    for (const char* text :
         {"000000000000000000000000001.5e-1", "0.000000000000000000001234", "12345678901234567890123",
          "1234567890123456789012345e-25", "9007199254740993", "9007199254740993.000000000000001",
          "12345678.87654321", "1234567.1234567812345678", "0.1000000000000000055511151231257827",
          "100000000000000000000000000000000000000000000000000e-50", "4.9406564584124654e-324",
          "2.4703282292062328e-324", "1.7976931348623158e308",
          "0.00000000000000000000000000000000000000000000000000000000000000e99999"}) {
        SCOPED_TRACE(text);
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected);
        EXPECT_EQ(BitsOf(NC::ConvertCharsToDouble(text, true)), BitsOf(expected));
        float expectedSingle = 0;
        if (std::from_chars(text, text + std::strlen(text), expectedSingle).ec == std::errc()) {
            EXPECT_EQ(NC::ConvertCharsToSingle(text, true), expectedSingle);
        }
    }

    std::mt19937_64 random(20261216);
    for (int i = 0; i < 100000; ++i) {
        // Every double written with 17 significant digits reads back as itself.
        const double value = DoubleFromBits(random());
        if (!std::isfinite(value)) {
            continue;
        }
        char text[40];
        *std::to_chars(text, text + 39, value, std::chars_format::scientific, 16).ptr = '\0';
        ASSERT_EQ(BitsOf(NC::ConvertCharsToDouble(text, true)), BitsOf(value)) << text;

        // Random decimal texts, long ones included, agree with std::from_chars in both widths.
        std::string decimal = std::to_string(random() % 1000000000000000000ull);
        decimal += std::to_string(random());
        decimal.resize(1 + random() % (i % 2 == 0 ? 16 : decimal.size()));
        decimal.insert(random() % (decimal.size() + 1), ".");
        // Half of them short, where plain arithmetic is exact, half anywhere in the range.
        decimal += "e" + std::to_string(i % 2 == 0 ? int(random() % 51) - 25 : int(random() % 700) - 350);
        double expectedDouble = 0;
        float expectedSingle = 0;
        const char* const last = decimal.data() + decimal.size();
        if (std::from_chars(decimal.data(), last, expectedDouble).ec == std::errc::result_out_of_range) {
            continue;
        }
        ASSERT_EQ(BitsOf(NC::ConvertStringToDouble(decimal, true)), BitsOf(expectedDouble)) << decimal;
        if (std::from_chars(decimal.data(), last, expectedSingle).ec != std::errc::result_out_of_range) {
            ASSERT_EQ(NC::ConvertStringToSingle(decimal, true), expectedSingle) << decimal;
        }
    }
}

TEST(NumberConverterFloat, OtherFormattingModes) {
    const struct {
        double value;
        int decimals;
        const char* fixed;
        const char* trimmed;
    } cases[] = {
        {1.5, 3, "1.500", "1.5"},
        {-2.25, 1, "-2.2", "-2.2"},
        {0.96, 1, "1.0", "1"},
        {2.5, 0, "2", "2"},
        {7, -4, "7", "7"},
        {0.001, 2, "1.000000e-003", "0.001"},
        {3e10, 2, "3.000000e+010", "3e+010"},
        {1.25, 99, "1.250000000000000", "1.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed);
        char buffer[32];
        ASSERT_EQ(NC::FormatDoubleFixed(c.value, buffer, c.decimals), std::strlen(c.fixed));
        EXPECT_STREQ(buffer, c.fixed);
        ASSERT_EQ(NC::FormatDoubleTrimmed(c.value, buffer, c.decimals), std::strlen(c.trimmed));
        EXPECT_STREQ(buffer, c.trimmed);
    }
}

TEST(NumberConverterFloat, WideForms) {
    EXPECT_EQ(NC::ConvertDoubleToWString(-2.5), orvex_wstring(u"-2.5"));
    EXPECT_EQ(NC::ConvertSingleToWString(-std::numeric_limits<float>::infinity()),
              orvex_wstring(u"-INFINITY"));
    EXPECT_EQ(NC::ConvertWStringToDouble(orvex_wstring(), true), 0.0);
    EXPECT_EQ(NC::ConvertUTF8WStringToDouble(orvex_wstring(u" 2.5e1"), true), 25.0);
    EXPECT_EQ(NC::ConvertWStringToSingle(orvex_wstring(u"Inf"), true),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(NC::ConvertUTF8WStringToSingle(orvex_wstring(u"0.5\u00b2"), false), 0.5f);
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertWStringToDouble(orvex_wstring(u"0.5\u00b2"), true); }),
              "StrToNumConvFailed('0.5\u00b2')");
}

// The C library's decimal point and digit grouping must never leak into number text.
TEST(NumberConverterFloat, TextIsTheSameUnderAGermanLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if ((german = std::setlocale(LC_ALL, name)) != nullptr) {
            break;
        }
    }
    if (german == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NC::ConvertDoubleToString(1234567.5), "1234567.5");
    EXPECT_EQ(NC::ConvertDoubleToString(1.5e-20), "1.5e-020");
    EXPECT_EQ(NC::ConvertDoubleToString(3e20), "3e+020");
    EXPECT_EQ(NC::ConvertSingleToString(0.25f), "0.25");
    EXPECT_EQ(NC::ConvertInt64ToString(-1234567), "-1234567");
    EXPECT_EQ(NC::ConvertCharsToDouble("1.5", true), 1.5);
    EXPECT_EQ(OutcomeOf([] { return NC::ConvertCharsToDouble("1,5", true); }), "StrToNumConvFailed('1,5')");
    EXPECT_EQ(NC::ConvertCharsToInt32("1.234", false), 1);
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace Orvex::Support
