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
constexpr int kDecimalMostScale = 37;
constexpr int kDecimalEdgeRows = 6;
constexpr int kDecimalFixedExactColumns = 5;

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

// The literal a Python spelling holds between D(' and ').
std::string LiteralOf(const std::string& python) {
    return python.substr(3, python.size() - 5);
}

// The digits before the point of a literal, leading zeros and sign left out.
int WholeDigits(const std::string& literal) {
    const size_t point = std::min(literal.find('.'), literal.size());
    const size_t first = literal.find_first_not_of("-0");
    return first == std::string::npos || first >= point ? 0 : static_cast<int>(point - first);
}

// The scale of VAR and STDDEV over a DECIMAL(38,s).
int AveragedScale(int scale) {
    return std::min(kDecimalMostScale, std::max(6, scale + 11));
}

// A list of the Python spellings of literals.
std::string PythonList(const std::vector<std::string>& literals) {
    std::string list = "[";
    for (const std::string& literal : literals) {
        list += (list.size() == 1 ? "" : ", ") + DecimalPython(literal);
    }
    return list + "]";
}

}  // namespace

DifferentialScript DecimalGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int made = 0; made < count; ++made) {
        if (made % kDecimalStatementsPerTable == 0) {
            if (made != 0) {
                for (const char* table : {"dx", "da", "dv"}) {
                    script.Append(std::string("DROP TABLE ") + table, "", false);
                }
            }
            AddTable(script);
            AddEdgeTables(script);
            for (int i = 0; i < kDecimalRoundedPerTable; ++i) {
                const DualSql rounded = Rounded();
                script.Append("SELECT " + rounded.store + " FROM dx",
                              PythonDecimalTarget::kPrefix + rounded.sqlite, true);
                script.steps.back().roundedToSubjectScale = true;
            }
        }
        const uint64_t kind = m_random.Below(11);
        if (kind < 3 || kind == 10) {
            const DualSql query = kind == 0 ? MixedExact() : kind == 10 ? Whole() : EdgeAggregate();
            script.Append(query.store, PythonDecimalTarget::kPrefix + query.sqlite, true);
            script.steps.back().roundedToSubjectScale = true;
            continue;
        }
        const DualSql value = kind < 6 ? Value(2).sql : Comparison(2);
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

void DecimalGenerator::AddEdgeTables(DifferentialScript& script) {
    m_averaged.assign(kDecimalMostScale + 1, {});
    m_varied.assign(kDecimalMostScale + 1, {});
    for (int scale = 0; scale <= kDecimalMostScale; ++scale) {
        const std::string step =
            scale == 0 ? "1" : "0." + std::string(static_cast<size_t>(scale - 1), '0') + "1";
        const std::string half = scale == 0 ? "1" : "1.5";
        // An average lies between its values and keeps their whole digits: the largest values of the
        // column, of either sign, and any others.
        m_averaged[scale] = {
            Digits(-kDecimalMostDigits, scale),
            Digits(-kDecimalMostDigits, scale),
            step,
            Digits(scale + static_cast<int>(m_random.Between(0, kDecimalMostDigits - scale)), scale),
            half,
            "0"};
        // A variance of five values below 10^w stays below 5 x 10^2w, which its type must hold.
        const int varied = std::max(0, (kDecimalMostDigits - AveragedScale(scale) - 2) / 2);
        const int whole = std::min(varied, kDecimalMostDigits - scale);
        const std::string top = whole + scale == 0 ? "0" : Digits(-(whole + scale), scale);
        const std::string topPositive = top[0] == '-' ? top.substr(1) : top;
        m_varied[scale] = {topPositive, "-" + topPositive, step,
                           Digits(scale + static_cast<int>(m_random.Between(0, whole)), scale), "0"};
    }
    for (const auto& [table, rows] :
         {std::pair<const char*, const std::vector<std::vector<std::string>>*>{"da", &m_averaged},
          {"dv", &m_varied}}) {
        std::string create = std::string("CREATE TABLE ") + table + " (";
        for (int scale = 0; scale <= kDecimalMostScale; ++scale) {
            create += (scale == 0 ? "" : ", ") + std::string(1, table[1]) + std::to_string(scale) +
                      " DECIMAL(38," + std::to_string(scale) + ")";
        }
        script.Append(create + ")", "", false);
        for (size_t row = 0; row < rows->front().size(); ++row) {
            std::string insert = std::string("INSERT INTO ") + table + " VALUES (";
            for (int scale = 0; scale <= kDecimalMostScale; ++scale) {
                insert += (scale == 0 ? "" : ", ") + (*rows)[static_cast<size_t>(scale)][row];
            }
            script.Append(insert + ")", "", false);
        }
    }
}

DualSql DecimalGenerator::EdgeAggregate() {
    const int scale = static_cast<int>(m_random.Between(0, kDecimalMostScale));
    const bool distinct = m_random.Percent(25);
    // Each function with its Python form over a list v.
    static const char* const kFunctions[][2] = {
        {"AVG", "sum(v) / len(v)"},
        {"VAR_POP", "sum((x - sum(v) / len(v)) ** 2 for x in v) / len(v)"},
        {"VAR", "sum((x - sum(v) / len(v)) ** 2 for x in v) / (len(v) - 1)"},
        {"STDDEV_POP", "(sum((x - sum(v) / len(v)) ** 2 for x in v) / len(v)).sqrt()"},
        {"STDDEV", "(sum((x - sum(v) / len(v)) ** 2 for x in v) / (len(v) - 1)).sqrt()"}};
    const auto& function = m_random.Pick(kFunctions);
    const bool isAverage = function[0][0] == 'A';
    const std::string column = std::string(isAverage ? "a" : "v") + std::to_string(scale);
    const std::string values = PythonList((isAverage ? m_averaged : m_varied)[static_cast<size_t>(scale)]);
    return DualSql(std::string("SELECT ") + function[0] + "(" + (distinct ? "DISTINCT " : "") + column +
                       ") FROM " + (isAverage ? "da" : "dv"),
                   std::string("(lambda v: ") + function[1] + ")(" +
                       (distinct ? "list(set(" + values + "))" : values) + ")");
}

DualSql DecimalGenerator::MixedExact() {
    for (;;) {
        const auto pick = [this]() -> const Column& {
            const size_t fixed = m_random.Below(kDecimalFixedExactColumns);
            return m_random.Percent(50)
                       ? m_columns[fixed]
                       : m_columns[std::size(kDecimalColumns) + m_random.Below(kDecimalLiteralColumns)];
        };
        const Column& left = pick();
        const Column& right = pick();
        const Exact& l = left.value;
        const Exact& r = right.value;
        // The common type: every whole digit, the finer scale, which past 38 digits gives way down to 6
        // places.
        const int whole = std::max(l.precision - l.scale, r.precision - r.scale);
        int scale = std::max(l.scale, r.scale);
        if (whole + scale > kDecimalMostDigits) {
            scale = std::max(kDecimalMostDigits - whole, std::min(scale, 6));
        }
        scale = std::min(scale, kDecimalMostScale);
        // Mostly pairs whose common type has fewer places than one of them, where digits get lost.
        if (scale == std::max(l.scale, r.scale) && m_random.Percent(70)) {
            continue;
        }
        const int room = std::min(kDecimalMostDigits, whole + scale) - scale;
        const std::string leftValue = LiteralOf(l.sql.sqlite);
        const std::string rightValue = LiteralOf(r.sql.sqlite);
        // A value whose whole digits the type cannot hold fails, which Python would not.
        if (WholeDigits(leftValue) > room || WholeDigits(rightValue) > room) {
            continue;
        }
        const std::string& a = left.name;
        const std::string& b = right.name;
        switch (m_random.Below(4)) {
        case 0:
            return DualSql("SELECT COALESCE(" + a + ", " + b + ") FROM dx", l.sql.sqlite);
        case 1:
            return DualSql("SELECT CASE WHEN " + a + " > " + b + " THEN " + a + " ELSE " + b + " END FROM dx",
                           "(" + l.sql.sqlite + " if " + l.sql.sqlite + " > " + r.sql.sqlite + " else " +
                               r.sql.sqlite + ")");
        case 2:
            return DualSql("SELECT " + a + " FROM dx WHERE 1 = 0 UNION ALL SELECT " + b + " FROM dx",
                           r.sql.sqlite);
        default:
            return DualSql("SELECT " + a + " FROM dx UNION SELECT " + b + " FROM dx WHERE 1 = 0",
                           l.sql.sqlite);
        }
    }
}

DualSql DecimalGenerator::Whole() {
    // Each integer type with the whole digits every value of which it holds.
    static const struct {
        const char* before;
        const char* after;
        int digits;
    } kTargets[] = {{"CONVERT(", ", SQL_TINYINT)", 2},
                    {"CAST(", " AS SMALLINT)", 4},
                    {"CAST(", " AS INTEGER)", 9},
                    {"CONVERT(", ", SQL_BIGINT)", kDecimalBigintDigits}};
    for (;;) {
        const Exact value = Value(2);
        const int whole = value.integer ? value.held : value.precision - value.scale;
        const auto& target = m_random.Pick(kTargets);
        if (whole > target.digits) {
            continue;
        }
        // An integer target keeps the whole part. Plus zero, so that a value that truncates to zero from
        // below is written 0, not -0.
        return DualSql("SELECT " + std::string(target.before) + value.sql.store + target.after + " FROM dx",
                       "((" + value.sql.sqlite + ").quantize(D(1), rounding=ROUND_DOWN) + 0)");
    }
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
