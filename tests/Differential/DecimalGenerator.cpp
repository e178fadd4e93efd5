#include "Differential/DecimalGenerator.h"

#include <algorithm>

#include "Differential/PythonDecimalTarget.h"

namespace Orvex::Differential {

namespace {

constexpr int kDecimalStatementsPerTable = 50;
constexpr int kDecimalMostDigits = 38;
constexpr int kDecimalBigintDigits = 18;

struct DecimalColumn {
    const char* name;
    const char* type;
    int precision;
    int scale;
};

constexpr DecimalColumn kDecimalColumns[] = {
    {"big", "DECIMAL(38,0)", 38, 0}, {"m", "DECIMAL(12,3)", 12, 3}, {"f", "DECIMAL(38,37)", 38, 37},
    {"w", "DECIMAL(30,0)", 30, 0},   {"n", "DECIMAL(5,4)", 5, 4},   {"b", "BIGINT", 18, 0},
    {"i", "INTEGER", 9, 0},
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
        }
        const DualSql value = m_random.Percent(50) ? Value(2).sql : Comparison(2);
        script.Append("SELECT " + value.store + " FROM dx", PythonDecimalTarget::kPrefix + value.sqlite,
                      true);
    }
    return script;
}

void DecimalGenerator::AddTable(DifferentialScript& script) {
    std::string create = "CREATE TABLE dx (";
    std::string insert = "INSERT INTO dx VALUES (";
    m_row.clear();
    for (const DecimalColumn& column : kDecimalColumns) {
        create += std::string(m_row.empty() ? "" : ", ") + column.name + " " + column.type;
        // Its largest value, a one, one and a half, or any: equal values across types are where digits
        // get lost.
        const uint64_t pick = m_random.Below(6);
        const std::string value =
            pick == 0   ? Digits(-column.precision, column.scale)
            : pick == 1 ? "1"
            : pick == 2 ? (column.scale > 0 ? "1.5" : "1")
                        : Digits(static_cast<int>(m_random.Between(1, column.precision)), column.scale);
        insert += std::string(m_row.empty() ? "" : ", ") + value;
        m_row.push_back(value);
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

DecimalGenerator::Exact DecimalGenerator::Literal() {
    Exact literal;
    if (m_random.Percent(20)) {
        static const char* const kChosen[] = {"99999999999999999999",
                                              "1",
                                              "0",
                                              "1.5",
                                              "0.5",
                                              "-1",
                                              "1.00000000000000000000001",
                                              "99999999999999999999999999999999999999"};
        const std::string text = m_random.Pick(kChosen);
        literal.sql = DualSql(text, DecimalPython(text));
        const size_t point = text.find('.');
        literal.scale = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
        literal.precision = static_cast<int>(
            std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
        return literal;
    }
    literal.scale = static_cast<int>(m_random.Between(0, 20));
    literal.precision = literal.scale + static_cast<int>(m_random.Between(1, kDecimalMostDigits - 20));
    const std::string text = Digits(literal.precision, literal.scale);
    literal.sql = DualSql(text, DecimalPython(text));
    literal.integer = literal.scale == 0 && literal.precision <= kDecimalBigintDigits;
    return literal;
}

DecimalGenerator::Exact DecimalGenerator::Value(int depth) {
    const uint64_t pick = m_random.Below(depth <= 0 ? 2 : 4);
    if (pick == 0) {
        const size_t index = m_random.Below(std::size(kDecimalColumns));
        Exact column;
        column.sql = DualSql(kDecimalColumns[index].name, DecimalPython(m_row[index]));
        column.precision = kDecimalColumns[index].precision;
        column.scale = kDecimalColumns[index].scale;
        column.integer = kDecimalColumns[index].type[0] != 'D';
        return column;
    }
    if (pick == 1) {
        return Literal();
    }
    const Exact left = Value(depth - 1);
    const Exact right = Value(depth - 1);
    static const char* const kOperators[] = {" + ", " - ", " * "};
    const char* op = m_random.Pick(kOperators);
    Exact result;
    if (op[1] == '*') {
        result.precision = left.precision + right.precision;
        result.scale = left.scale + right.scale;
    } else {
        result.scale = std::max(left.scale, right.scale);
        result.precision =
            std::max(left.precision - left.scale, right.precision - right.scale) + result.scale + 1;
    }
    result.integer = left.integer && right.integer;
    if (result.precision > (result.integer ? kDecimalBigintDigits : kDecimalMostDigits)) {
        return left;
    }
    result.sql = "(" + left.sql + op + right.sql + ")";
    return result;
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
