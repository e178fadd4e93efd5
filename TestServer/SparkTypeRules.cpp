#include "TestServer/SparkTypeRules.h"

#include <algorithm>
#include <array>

namespace Orvex::TestServer {

namespace {

using Id = hs2::TTypeId;

constexpr int kMaxPrecision = 38;
// Where a result needs more than 38 digits, its scale gives way down to this, never below.
constexpr int kMinimumAdjustedScale = 6;

// The numeric types in the order in which a pair widens to the later one.
struct NumericRow {
    Id::type id;
    // The digits a decimal needs to hold every value; 0 for a floating type, which a decimal widens to.
    int decimalPrecision;
};

constexpr std::array<NumericRow, 6> kNumericTypes{{
    {Id::TINYINT_TYPE, 3},
    {Id::SMALLINT_TYPE, 5},
    {Id::INT_TYPE, 10},
    {Id::BIGINT_TYPE, 20},
    {Id::FLOAT_TYPE, 0},
    {Id::DOUBLE_TYPE, 0},
}};
static_assert(kNumericTypes.size() == 6, "every numeric type but DECIMAL");

// The rank of a numeric type but DECIMAL in kNumericTypes; -1 for any other type.
int NumericRank(Id::type id) {
    for (size_t i = 0; i < kNumericTypes.size(); ++i) {
        if (kNumericTypes[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsIntegral(Id::type id) {
    const int rank = NumericRank(id);
    return rank >= 0 && kNumericTypes[static_cast<size_t>(rank)].decimalPrecision > 0;
}

bool IsTextType(Id::type id) {
    return id == Id::STRING_TYPE || id == Id::VARCHAR_TYPE || id == Id::CHAR_TYPE;
}

struct DecimalShape {
    int precision;
    int scale;
};

// The result of a decimal operator from its operands' precisions and scales.
struct DecimalRule {
    char op;
    int (*precision)(DecimalShape left, DecimalShape right);
    int (*scale)(DecimalShape left, DecimalShape right);
};

int AddedScale(DecimalShape l, DecimalShape r) {
    return std::max(l.scale, r.scale);
}

int AddedPrecision(DecimalShape l, DecimalShape r) {
    return std::max(l.precision - l.scale, r.precision - r.scale) + AddedScale(l, r) + 1;
}

int QuotientScale(DecimalShape l, DecimalShape r) {
    return std::max(kMinimumAdjustedScale, l.scale + r.precision + 1);
}

constexpr std::array<DecimalRule, 4> kDecimalRules{{
    {'+', AddedPrecision, AddedScale},
    {'-', AddedPrecision, AddedScale},
    {'*', [](DecimalShape l, DecimalShape r) { return l.precision + r.precision + 1; },
     [](DecimalShape l, DecimalShape r) { return l.scale + r.scale; }},
    {'/',
     [](DecimalShape l, DecimalShape r) { return l.precision - l.scale + r.scale + QuotientScale(l, r); },
     QuotientScale},
}};
static_assert(kDecimalRules.size() == 4, "a rule for each decimal operator the server types");

// A result wider than 38 digits keeps its whole digits and gives up fraction digits, down to
// kMinimumAdjustedScale (or its own scale, when that is smaller).
HiveType AdjustedDecimal(int precision, int scale) {
    if (precision <= kMaxPrecision) {
        return HiveType(Id::DECIMAL_TYPE, 0, precision, scale);
    }
    const int wholeDigits = precision - scale;
    const int adjusted = std::max(kMaxPrecision - wholeDigits, std::min(scale, kMinimumAdjustedScale));
    return HiveType(Id::DECIMAL_TYPE, 0, kMaxPrecision, adjusted);
}

// The decimal an operand is read as beside another decimal.
DecimalShape AsDecimal(const SparkTypeRules::Operand& operand) {
    if (operand.type.Id() == Id::DECIMAL_TYPE) {
        return {operand.type.Precision(), operand.type.Scale()};
    }
    if (operand.literalDigits > 0) {
        return {operand.literalDigits, 0};
    }
    return {kNumericTypes[static_cast<size_t>(NumericRank(operand.type.Id()))].decimalPrecision, 0};
}

HiveType WiderDecimal(DecimalShape first, DecimalShape second) {
    const int scale = std::max(first.scale, second.scale);
    const int whole = std::max(first.precision - first.scale, second.precision - second.scale);
    return HiveType(Id::DECIMAL_TYPE, 0, std::min(whole + scale, kMaxPrecision),
                    std::min(scale, kMaxPrecision));
}

bool IsNumericType(Id::type id) {
    return id == Id::DECIMAL_TYPE || NumericRank(id) >= 0;
}

}  // namespace

std::optional<HiveType> SparkTypeRules::Arithmetic(char op, const Operand& left, const Operand& right) {
    Operand l = left;
    Operand r = right;
    // NULL takes the other side's type; text is read as a DOUBLE.
    if (l.type.Id() == Id::NULL_TYPE) {
        l = r;
    } else if (r.type.Id() == Id::NULL_TYPE) {
        r = l;
    }
    for (Operand* operand : {&l, &r}) {
        if (IsTextType(operand->type.Id())) {
            *operand = Operand{HiveType(Id::DOUBLE_TYPE)};
        }
    }
    const Id::type a = l.type.Id();
    const Id::type b = r.type.Id();
    if (!IsNumericType(a) || !IsNumericType(b)) {
        return std::nullopt;
    }
    if (op == '%') {
        return IsIntegral(a) && IsIntegral(b)
                   ? std::optional<HiveType>(NumericRank(a) > NumericRank(b) ? l.type : r.type)
                   : std::nullopt;
    }
    const bool decimal = a == Id::DECIMAL_TYPE || b == Id::DECIMAL_TYPE;
    const bool floating =
        (!IsIntegral(a) && a != Id::DECIMAL_TYPE) || (!IsIntegral(b) && b != Id::DECIMAL_TYPE);
    if (floating) {
        // A decimal beside a floating type becomes a DOUBLE, and so does every quotient.
        if (decimal || op == '/') {
            return HiveType(Id::DOUBLE_TYPE);
        }
        return NumericRank(a) > NumericRank(b) ? l.type : r.type;
    }
    if (!decimal) {
        // Spark divides integers in DOUBLE.
        if (op == '/') {
            return HiveType(Id::DOUBLE_TYPE);
        }
        return NumericRank(a) > NumericRank(b) ? l.type : r.type;
    }
    const DecimalShape first = AsDecimal(l);
    const DecimalShape second = AsDecimal(r);
    for (const DecimalRule& rule : kDecimalRules) {
        if (rule.op == op) {
            return AdjustedDecimal(rule.precision(first, second), rule.scale(first, second));
        }
    }
    return std::nullopt;
}

std::optional<HiveType> SparkTypeRules::Wider(const HiveType& first, const HiveType& second) {
    const Id::type a = first.Id();
    const Id::type b = second.Id();
    if (a == Id::NULL_TYPE) {
        return second;
    }
    if (b == Id::NULL_TYPE) {
        return first;
    }
    if (a == Id::DECIMAL_TYPE || b == Id::DECIMAL_TYPE) {
        if (!IsNumericType(a) || !IsNumericType(b)) {
            return IsTextType(a) || IsTextType(b) ? std::optional<HiveType>(HiveType(Id::STRING_TYPE))
                                                  : std::nullopt;
        }
        if ((a != Id::DECIMAL_TYPE && !IsIntegral(a)) || (b != Id::DECIMAL_TYPE && !IsIntegral(b))) {
            return HiveType(Id::DOUBLE_TYPE);
        }
        return WiderDecimal(AsDecimal(Operand{first}), AsDecimal(Operand{second}));
    }
    if (a == b && first.Name() == second.Name()) {
        return first;
    }
    if (NumericRank(a) >= 0 && NumericRank(b) >= 0) {
        return NumericRank(a) > NumericRank(b) ? first : second;
    }
    // Text takes any other value but bytes and booleans as its text.
    const auto joinsText = [](Id::type id) { return id != Id::BINARY_TYPE && id != Id::BOOLEAN_TYPE; };
    if ((IsTextType(a) && joinsText(b)) || (IsTextType(b) && joinsText(a))) {
        return HiveType(Id::STRING_TYPE);
    }
    if ((a == Id::DATE_TYPE && b == Id::TIMESTAMP_TYPE) || (a == Id::TIMESTAMP_TYPE && b == Id::DATE_TYPE)) {
        return HiveType(Id::TIMESTAMP_TYPE);
    }
    return std::nullopt;
}

}  // namespace Orvex::TestServer
