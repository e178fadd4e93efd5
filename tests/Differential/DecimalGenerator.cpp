#include "Differential/DecimalGenerator.h"

#include <algorithm>

#include "Differential/PythonDecimalTarget.h"

namespace Orvex::Differential {

namespace {

constexpr int kDecimalStatementsPerTable = 50;
constexpr int kDecimalRoundedPerTable = 3;
constexpr int kDecimalLiteralColumns = 6;
constexpr int kDecimalMostDigits = 38;
constexpr int kDecimalBigintDigits = 18;
constexpr int kDecimalBigintTypeDigits = 19;

struct DecimalColumn {
    const char* name;
    const char* type;
    // Of the type: an integer type counts all the digits its values may have.
    int precision;
    int scale;
    // Of the values filled in, which an integer type cannot hold in every one of its digits.
    int filled;
};

constexpr DecimalColumn kDecimalColumns[] = {
    {"big", "DECIMAL(38,0)", 38, 0, 38}, {"m", "DECIMAL(12,3)", 12, 3, 12},
    {"f", "DECIMAL(38,37)", 38, 37, 38}, {"w", "DECIMAL(30,0)", 30, 0, 30},
    {"n", "DECIMAL(5,4)", 5, 4, 5},      {"b", "BIGINT", kDecimalBigintTypeDigits, 0, 18},
    {"i", "INTEGER", 10, 0, 9},
};

// The Python spelling of a literal.
std::string DecimalPython(const std::string& literal) {
    return "D('" + literal + "')";
}

}  // namespace

DifferentialScript DecimalGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int made = 0; made < count; ++made) {
        if (made % kDecimalStatementsPerTable == 0) {
            if (made != 0) {
                script.Append("DROP TABLE dx", "", false);
            }
            AddTable(script);
            for (int i = 0; i < kDecimalRoundedPerTable; ++i) {
                const DualSql rounded = Rounded();
                script.Append("SELECT " + rounded.store + " FROM dx",
                              PythonDecimalTarget::kPrefix + rounded.sqlite, true);
                script.steps.back().roundedToSubjectScale = true;
            }
        }
        const DualSql value = m_random.Percent(50) ? Value(2).sql : Comparison(2);
        script.Append("SELECT " + value.store + " FROM dx", PythonDecimalTarget::kPrefix + value.sqlite,
                      true);
    }
    return script;
}

void DecimalGenerator::AddTable(DifferentialScript& script) {
    m_columns.clear();
    for (const DecimalColumn& fixed : kDecimalColumns) {
        // Its largest value, a one, one and a half, or any: equal values across types are where digits
        // get lost.
        const uint64_t pick = m_random.Below(6);
        const std::string value =
            pick == 0   ? Digits(-fixed.filled, fixed.scale)
            : pick == 1 ? "1"
            : pick == 2 ? (fixed.scale > 0 ? "1.5" : "1")
                        : Digits(static_cast<int>(m_random.Between(1, fixed.filled)), fixed.scale);
        Column column{fixed.name, fixed.type, Exact()};
        column.value.sql = DualSql(fixed.name, DecimalPython(value));
        column.value.precision = fixed.precision;
        column.value.scale = fixed.scale;
        column.value.integer = fixed.type[0] != 'D';
        column.value.held = fixed.filled;
        m_columns.push_back(column);
    }
    for (int i = 0; i < kDecimalLiteralColumns; ++i) {
        m_columns.push_back(Literal("l" + std::to_string(i)));
    }
    std::string create = "CREATE TABLE dx (";
    std::string insert = "INSERT INTO dx VALUES (";
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const char* comma = i == 0 ? "" : ", ";
        create += comma + m_columns[i].name + " " + m_columns[i].type;
        // The Python spelling holds the literal between D(' and ').
        const std::string& python = m_columns[i].value.sql.sqlite;
        insert += comma + python.substr(3, python.size() - 5);
    }
    script.Append(create + ")", "", false);
    script.Append(insert + ")", "", false);
}

std::string DecimalGenerator::Digits(int precision, int scale) {
    // A negative precision asks for every digit a nine.
    const bool nines = precision < 0;
    precision = std::abs(precision);
    std::string digits;
    for (int i = 0; i < precision; ++i) {
        digits += nines ? '9' : static_cast<char>('0' + m_random.Below(10));
    }
    const int whole = precision - std::min(scale, precision);
    std::string text = m_random.Percent(30) ? "-" : "";
    text += whole == 0 ? "0" : digits.substr(0, static_cast<size_t>(whole));
    if (scale > 0) {
        text += "." + std::string(static_cast<size_t>(std::max(0, scale - precision)), '0') +
                digits.substr(static_cast<size_t>(whole));
    }
    return text;
}

DecimalGenerator::Column DecimalGenerator::Literal(const std::string& name) {
    std::string text;
    if (m_random.Percent(20)) {
        static const char* const kChosen[] = {"99999999999999999999",
                                              "1",
                                              "0",
                                              "1.5",
                                              "0.5",
                                              "-1",
                                              "1.00000000000000000000001",
                                              "99999999999999999999999999999999999999"};
        text = m_random.Pick(kChosen);
    } else {
        const int scale = static_cast<int>(m_random.Between(0, 20));
        text = Digits(scale + static_cast<int>(m_random.Between(1, kDecimalMostDigits - 20)), scale);
    }
    Column column;
    column.name = name;
    const size_t point = text.find('.');
    const size_t first = text.find_first_not_of("-0");
    const size_t wholeEnd = point == std::string::npos ? text.size() : point;
    const int whole =
        first == std::string::npos || first >= wholeEnd ? 0 : static_cast<int>(wholeEnd - first);
    column.value.scale = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    column.value.precision = std::max(1, whole + column.value.scale);
    column.value.sql = DualSql(name, DecimalPython(text));
    column.type =
        "DECIMAL(" + std::to_string(column.value.precision) + "," + std::to_string(column.value.scale) + ")";
    return column;
}

DecimalGenerator::Exact DecimalGenerator::Value(int depth) {
    const uint64_t pick = m_random.Below(depth <= 0 ? 2 : 4);
    if (pick == 0) {
        return m_columns[m_random.Below(std::size(kDecimalColumns))].value;
    }
    if (pick == 1) {
        return m_columns[std::size(kDecimalColumns) + m_random.Below(kDecimalLiteralColumns)].value;
    }
    const Exact left = Value(depth - 1);
    const Exact result = Arithmetic(left, Value(depth - 1));
    const bool fits =
        result.integer ? result.held <= kDecimalBigintDigits : result.precision <= kDecimalMostDigits;
    return fits ? result : left;
}

DecimalGenerator::Exact DecimalGenerator::Arithmetic(const Exact& left, const Exact& right) {
    static const char* const kOperators[] = {" + ", " - ", " * "};
    const char* op = m_random.Pick(kOperators);
    Exact result;
    result.integer = left.integer && right.integer;
    if (result.integer) {
        result.precision = kDecimalBigintTypeDigits;
        result.held = op[1] == '*' ? left.held + right.held : std::max(left.held, right.held) + 1;
    } else if (op[1] == '*') {
        result.precision = left.precision + right.precision + 1;
        result.scale = left.scale + right.scale;
    } else {
        result.scale = std::max(left.scale, right.scale);
        result.precision =
            std::max(left.precision - left.scale, right.precision - right.scale) + result.scale + 1;
    }
    result.sql = "(" + left.sql + op + right.sql + ")";
    return result;
}

DualSql DecimalGenerator::Rounded() {
    const auto operand = [this]() {
        if (m_random.Percent(70)) {
            return Value(0);
        }
        // A decimal literal is typed with the widest precision.
        Exact literal;
        literal.scale = static_cast<int>(m_random.Between(1, 20));
        const std::string text =
            Digits(literal.scale + static_cast<int>(m_random.Between(1, 10)), literal.scale);
        literal.precision = kDecimalMostDigits;
        literal.sql = DualSql("(" + text + ")", DecimalPython(text));
        return literal;
    };
    for (;;) {
        const Exact left = operand();
        const Exact result = Arithmetic(left, operand());
        // Past 38 digits the scale gives way to the whole digits, down to 6 places.
        const int whole = result.precision - result.scale;
        if (result.precision > kDecimalMostDigits &&
            whole <= kDecimalMostDigits - std::min(result.scale, 6)) {
            return result.sql;
        }
    }
}

DualSql DecimalGenerator::Comparison(int depth) {
    static const char* const kComparisons[][2] = {{" = ", " == "},  {" <> ", " != "}, {" < ", " < "},
                                                  {" <= ", " <= "}, {" > ", " > "},   {" >= ", " >= "}};
    const Exact left = Value(depth - 1);
    if (m_random.Percent(25)) {
        DualSql list;
        const int64_t items = m_random.Between(1, 3);
        for (int64_t i = 0; i < items; ++i) {
            list += (i == 0 ? DualSql() : DualSql(", ")) + Value(depth - 1).sql;
        }
        return DualSql("CASE WHEN " + left.sql.store + " IN (" + list.store + ") THEN 1 ELSE 0 END",
                       "(1 if " + left.sql.sqlite + " in (" + list.sqlite + ",) else 0)");
    }
    const auto& op = m_random.Pick(kComparisons);
    const Exact right = Value(depth - 1);
    return DualSql("CASE WHEN " + left.sql.store + op[0] + right.sql.store + " THEN 1 ELSE 0 END",
                   "(1 if " + left.sql.sqlite + op[1] + right.sql.sqlite + " else 0)");
}

}  // namespace Orvex::Differential
