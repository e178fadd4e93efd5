#include "Differential/ExpressionGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvex::Differential {

namespace {

using Family = ExpressionGenerator::Family;
using Operand = ExpressionGenerator::Operand;

constexpr int kExpressionRows = 28;
constexpr int kExpressionStatementsPerTable = 250;
// An exact result may need at most this many bits, so that no sum or product leaves 64-bit integers.
constexpr int kExpressionExactBits = 62;
// SQLite's doubles hold a DECIMAL of this many digits exactly enough to round back to its scale.
constexpr int kExpressionDecimalDigits = 15;
constexpr int kExpressionCharLength = 6;

// The rows of xe, in the order both sides add them.
constexpr const char* kEdgeDoubles[] = {"1.7976931348623157E308",
                                        "-1.7976931348623157E308",
                                        "2.2250738585072014E-308",
                                        "-2.2250738585072014E-308",
                                        "4.9406564584124654E-324",
                                        "1E308",
                                        "-1E308",
                                        "8.9884656743115785E307",
                                        "0.0",
                                        "-0.0",
                                        "1.5",
                                        "1E300",
                                        "-1E300"};

struct ExpressionColumn {
    const char* name;
    const char* type;
    Family family;
    int bits;
    int whole;
    int scale;
    // Edges and chosen values, as SQL literals; random ones are added to them.
    std::vector<const char*> values;
};

const std::vector<ExpressionColumn>& ExpressionColumns() {
    static const std::vector<ExpressionColumn> columns{
        {"i",
         "INTEGER",
         Family::Exact,
         31,
         0,
         0,
         {"-2147483648", "2147483647", "0", "-1", "1", "2", "7", "-32768", "32767"}},
        {"s", "SMALLINT", Family::Exact, 15, 0, 0, {"-32768", "32767", "0", "-1", "1", "2", "7"}},
        {"b",
         "BIGINT",
         Family::Exact,
         63,
         0,
         0,
         {"-9223372036854775807", "9223372036854775807", "9007199254740993", "-9007199254740993",
          "9007199254740992", "0", "1", "2147483648", "-1"}},
        {"d",
         "DOUBLE",
         Family::Float,
         0,
         0,
         0,
         {"0", "-0.0E0", "1", "1.0000000000000002E0", "2.5E0", "-0.5E0", "0.1E0", "1E300", "-1E300",
          "1.7976931348623157E308", "-1.7976931348623157E308", "2.2250738585072014E-308",
          "4.9406564584124654E-324", "9007199254740992E0", "9007199254740994E0", "2147483647E0", "7"}},
        {"r",
         "REAL",
         Family::Float,
         0,
         0,
         0,
         {"0", "1", "2.5E0", "-0.5E0", "3.4028234663852886E38", "-3.4028234663852886E38",
          "1.1754943508222875E-38", "0.10000000149011612E0", "16777216E0", "7"}},
        {"m",
         "DECIMAL(12,3)",
         Family::Decimal,
         0,
         9,
         3,
         {"999999999.999", "-999999999.999", "0.001", "-0.001", "0", "1.5", "2.000", "0.125", "1.005", "7"}},
        {"n",
         "DECIMAL(6,2)",
         Family::Decimal,
         0,
         4,
         2,
         {"9999.99", "-9999.99", "0.01", "0", "1.50", "2.00", "0.10", "-7"}},
        {"c",
         "CHAR(6)",
         Family::Text,
         0,
         0,
         0,
         {"''", "'ab'", "' ab'", "'a b'", "'AB'", "'\xC3\xA9'", "'\xF0\x9F\x98\x80'", "'\xEF\xBC\xA1'",
          "'abcdef'", "'a%_'"}},
        {"v",
         "VARCHAR(12)",
         Family::Text,
         0,
         0,
         0,
         {"''", "'ab'", "'ab '", "'ab  '", "'AB'", "'a b'", "'\xF0\x9F\x98\x80x\xF0\x9F\x98\x80'",
          "'\xC3\xA9'", "'\xEF\xBC\xA1'", "'abc%'", "'a_c'", "'%'", "'zzzzzzzzzzzz'", "'\xC3\xBF'", "' '"}},
        {"dt",
         "DATE",
         Family::Date,
         0,
         0,
         0,
         {"'0001-01-01'", "'9999-12-31'", "'2000-02-29'", "'1970-01-01'", "'1999-12-31'", "'2000-03-01'"}},
    };
    return columns;
}

std::string ExpressionRandomValue(const ExpressionColumn& column, DifferentialRandom& random) {
    char text[48];
    switch (column.family) {
    case Family::Exact: {
        const int64_t bound = column.bits == 63 ? INT64_MAX : (int64_t{1} << column.bits) - 1;
        return std::to_string(random.Percent(50) ? random.Between(-100, 100) : random.Between(-bound, bound));
    }
    case Family::Float: {
        double value =
            random.Percent(50) ? static_cast<double>(random.Between(-8, 8)) / 4 : (random.Unit() - 0.5) * 2e6;
        if (column.type[0] == 'R') {
            value = static_cast<double>(static_cast<float>(value));
        }
        std::snprintf(text, sizeof text, "%.17gE0", value);
        return text;
    }
    case Family::Decimal: {
        const int digits = column.whole + column.scale;
        int64_t limit = 1;
        for (int i = 0; i < digits; ++i) {
            limit *= 10;
        }
        const int64_t units =
            random.Percent(50) ? random.Between(-3000, 3000) : random.Between(1 - limit, limit - 1);
        const int64_t scale = limit / [&] {
            int64_t whole = 1;
            for (int i = 0; i < column.whole; ++i) {
                whole *= 10;
            }
            return whole;
        }();
        const uint64_t magnitude = static_cast<uint64_t>(units < 0 ? -units : units);
        std::snprintf(text, sizeof text, "%s%llu.%0*llu", units < 0 ? "-" : "",
                      static_cast<unsigned long long>(magnitude / static_cast<uint64_t>(scale)), column.scale,
                      static_cast<unsigned long long>(magnitude % static_cast<uint64_t>(scale)));
        return text;
    }
    case Family::Text: {
        static const char kLetters[] = {'a', 'b', ' ', 'A', 'B', '%', '_', 'z'};
        std::string value = "'";
        const int64_t length = random.Between(0, 5);
        for (int64_t i = 0; i < length; ++i) {
            value += random.Pick(kLetters);
        }
        return value + "'";
    }
    case Family::Date:
        std::snprintf(text, sizeof text, "'%04d-%02d-%02d'", static_cast<int>(random.Between(1, 9999)),
                      static_cast<int>(random.Between(1, 12)), static_cast<int>(random.Between(1, 28)));
        return text;
    }
    return "NULL";
}

// A CHAR value blank-padded as the store keeps it, so that SQLite holds the same text. The store counts
// a CHAR's length in UTF-8 bytes and refuses longer text even where the excess is blanks, so the
// padding fills bytes: non-ASCII values then show the fault wherever their padding is seen.
std::string ExpressionPadded(const std::string& literal) {
    const size_t bytes = literal.size() - 2;
    return literal.substr(0, literal.size() - 1) +
           std::string(bytes < kExpressionCharLength ? kExpressionCharLength - bytes : 0, ' ') + "'";
}

bool ExpressionNumeric(Family family) {
    return family == Family::Exact || family == Family::Float || family == Family::Decimal;
}

// A floating operand of arithmetic, kept far from overflow and computed as a double on both sides.
DualSql ExpressionBoundedFloat(const DualSql& value) {
    return Spell("CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E50 AND 1E50 THEN CAST($1 AS DOUBLE) END",
                 "CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E50 AND 1E50 THEN CAST($1 AS DOUBLE) END", {value});
}

Operand ExpressionMerged(const Operand& first, const Operand& second, DualSql sql) {
    Operand merged = first;
    merged.sql = std::move(sql);
    merged.bits = std::max(first.bits, second.bits);
    merged.whole = std::max(first.whole, second.whole);
    merged.scale = std::max(first.scale, second.scale);
    merged.comparable = first.comparable && second.comparable;
    return merged;
}

const char* const kExpressionComparisons[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};

}  // namespace

DifferentialScript ExpressionGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int made = 0; made < count; ++made) {
        if (made % kExpressionStatementsPerTable == 0) {
            if (made != 0) {
                script.Append("DROP TABLE xt", "", false);
                script.Append("DROP TABLE xe", "", false);
            }
            AddTable(script);
            AddEdgeTable(script);
        }
        if (m_random.Percent(10)) {
            const DualSql edge = EdgeQuery();
            script.Append(edge.store, edge.sqlite, true);
            continue;
        }
        if (m_random.Percent(10)) {
            const DualSql whole = WholePartQuery();
            script.Append(whole.store, whole.sqlite, true);
            continue;
        }
        DualSql query = "SELECT id";
        const bool conditionOnly = m_random.Percent(50);
        if (!conditionOnly) {
            const int64_t expressions = m_random.Between(1, 3);
            for (int64_t i = 0; i < expressions; ++i) {
                query += ", " + AnyValue(2).sql;
            }
        }
        query += " FROM xt";
        if (conditionOnly || m_random.Percent(30)) {
            query += " WHERE " + Condition(3);
        }
        script.Append(query.store, query.sqlite, true);
    }
    return script;
}

void ExpressionGenerator::AddTable(DifferentialScript& script) {
    DualSql create = "CREATE TABLE xt (id INTEGER";
    for (const ExpressionColumn& column : ExpressionColumns()) {
        create += std::string(", ") + column.name + " " + column.type;
        if (column.family == Family::Text) {
            create += DualSql("", " COLLATE RTRIM");
        }
    }
    create += ")";
    script.Append(create.store, create.sqlite, false);
    for (int row = 1; row <= kExpressionRows; ++row) {
        std::string insert = "INSERT INTO xt VALUES (" + std::to_string(row);
        for (const ExpressionColumn& column : ExpressionColumns()) {
            std::string value = m_random.Percent(15)   ? "NULL"
                                : m_random.Percent(55) ? m_random.Pick(column.values)
                                                       : ExpressionRandomValue(column, m_random);
            if (column.type[0] == 'C' && value != "NULL") {
                value = ExpressionPadded(value);
            }
            insert += ", " + value;
        }
        script.Append(insert + ")", "", false);
    }
    // Indexes for the seeks of IndexSeeks=Y, which must select what the comparisons select.
    static const char* const kKinds[] = {"", "PREFERRED ", "NORANGE ", "NONULL_NONOTNULL ", "NOBOOKMARKS "};
    const int64_t indexes = m_random.Between(1, 3);
    for (int64_t index = 0; index < indexes; ++index) {
        const std::string tail = "INDEX xti" + std::to_string(index) + " ON xt (" + Column().sql.store + ")";
        script.Append(std::string("CREATE ") + m_random.Pick(kKinds) + tail, "CREATE " + tail, false);
    }
}

void ExpressionGenerator::AddEdgeTable(DifferentialScript& script) {
    script.Append("CREATE TABLE xe (id INTEGER, e DOUBLE)", "", false);
    for (size_t row = 0; row < std::size(kEdgeDoubles); ++row) {
        script.Append("INSERT INTO xe VALUES (" + std::to_string(row + 1) + ", " + kEdgeDoubles[row] + ")",
                      "", false);
    }
}

DualSql ExpressionGenerator::EdgeQuery() {
    std::string ids;
    double sum = 0;
    for (size_t row = 0; row < std::size(kEdgeDoubles); ++row) {
        const double value = std::strtod(kEdgeDoubles[row], nullptr);
        if (!m_random.Percent(40) || std::isinf(value + sum)) {
            continue;
        }
        sum = value + sum;
        ids += (ids.empty() ? "" : ", ") + std::to_string(row + 1);
    }
    const std::string where = ids.empty() ? "" : " WHERE id IN (" + ids + ")";
    if (m_random.Percent(50)) {
        return DualSql("SELECT AVG(e), SUM(e), MIN(e), MAX(e), COUNT(e) FROM xe" + where);
    }
    return DualSql(
        "SELECT id, e * 0.5, e / 4, -e, e - e, e * 1E-300 FROM xe WHERE e * 0.5 > 1E307 OR e / 2 < 1E-300");
}

// A number with places cast to an integer type keeps its whole part on both sides (2.5 is 2, -2.5 is -2,
// the REAL nearest 0.1 is 0); magnitudes the type does not hold are left out, as SQLite clamps them.
DualSql ExpressionGenerator::WholePartQuery() {
    static const struct {
        const char* type;
        const char* bound;
    } kTargets[] = {{"SMALLINT", "32767"}, {"INTEGER", "2147483647"}, {"BIGINT", "1E15"}};
    static const char* const kNumbers[] = {"d", "r", "m", "n"};
    const auto& target = m_random.Pick(kTargets);
    const std::string number = m_random.Pick(kNumbers);
    const std::string bounded = "CASE WHEN " + number + " BETWEEN -" + target.bound + " AND " + target.bound +
                                " THEN " + number + " END";
    return DualSql("SELECT id, CAST(" + bounded + " AS " + target.type + ") FROM xt");
}

Operand ExpressionGenerator::Column() {
    const ExpressionColumn& column = m_random.Pick(ExpressionColumns());
    Operand operand;
    operand.sql = column.name;
    operand.family = column.family;
    operand.bits = column.bits;
    operand.whole = column.whole;
    operand.scale = column.scale;
    return operand;
}

Operand ExpressionGenerator::Literal(Family family) {
    std::vector<const ExpressionColumn*> sources;
    for (const ExpressionColumn& column : ExpressionColumns()) {
        if (column.family == family) {
            sources.push_back(&column);
        }
    }
    const ExpressionColumn& source = *m_random.Pick(sources);
    Operand operand;
    operand.family = family;
    operand.sql = m_random.Percent(70) ? std::string(m_random.Pick(source.values))
                                       : ExpressionRandomValue(source, m_random);
    operand.bits = source.bits;
    operand.whole = source.whole;
    operand.scale = source.scale;
    if (family == Family::Exact && m_random.Percent(60)) {
        // Small constants leave room for arithmetic.
        operand.sql = std::to_string(m_random.Between(-3, 9));
        operand.bits = 4;
    }
    if (family == Family::Date) {
        // Typed, as the store keeps a date apart from text.
        operand.sql = Spell("{d $1}", "$1", {operand.sql});
    }
    return operand;
}

Operand ExpressionGenerator::Value(Family family, int depth) {
    for (;;) {
        switch (m_random.Below(depth <= 0 ? 2 : 6)) {
        case 0: {
            Operand column = Column();
            if (column.family == family) {
                return column;
            }
            break;
        }
        case 1:
            return Literal(family);
        case 2:
            if (ExpressionNumeric(family)) {
                return Arithmetic(family, depth - 1);
            }
            if (family == Family::Text) {
                return TextFunction(depth - 1);
            }
            break;
        case 3:
            if (family == Family::Exact) {
                return ExactFunction(depth - 1);
            }
            if (family == Family::Float) {
                return RoundedFloat(depth - 1);
            }
            break;
        case 4: {
            const Operand then = Value(family, depth - 1);
            const Operand otherwise = Value(family, depth - 1);
            return ExpressionMerged(then, otherwise,
                                    "CASE WHEN " + Condition(depth - 1) + " THEN " + then.sql +
                                        (m_random.Percent(75) ? " ELSE " + otherwise.sql : DualSql()) +
                                        " END");
        }
        default: {
            const Operand first = Value(family, depth - 1);
            const Operand second = Value(family, depth - 1);
            if (m_random.Percent(60)) {
                return ExpressionMerged(
                    first, second, Spell("COALESCE($1, $2)", "COALESCE($1, $2)", {first.sql, second.sql}));
            }
            // Text is equal with trailing blanks ignored.
            return ExpressionMerged(
                first, second,
                Spell("NULLIF($1, $2)",
                      family == Family::Text ? "NULLIF($1, ($2) COLLATE RTRIM)" : "NULLIF($1, $2)",
                      {first.sql, second.sql}));
        }
        }
    }
}

Operand ExpressionGenerator::AnyValue(int depth) {
    static const Family kFamilies[] = {Family::Exact, Family::Float, Family::Decimal, Family::Text,
                                       Family::Date};
    return Value(m_random.Pick(kFamilies), depth);
}

Operand ExpressionGenerator::Comparable(Family family, int depth) {
    for (;;) {
        Operand operand = Value(family, depth);
        if (operand.comparable) {
            return operand;
        }
    }
}

Operand ExpressionGenerator::Arithmetic(Family family, int depth) {
    static const char* const kOperators[] = {" + ", " - ", " * ", " / "};
    const char* op = m_random.Pick(kOperators);
    if (family != Family::Float && op[1] == '/') {
        op = " - ";
    }
    const auto operand = [&](Family side) {
        // A decimal that SQLite computed in doubles would carry its rounding into the floating result.
        Operand value = family == Family::Float ? Comparable(side, depth) : Value(side, depth);
        if (value.family == Family::Float) {
            value.sql = ExpressionBoundedFloat(value.sql);
        }
        if (value.family == Family::Exact && value.bits > 60) {
            // BIGINT extremes leave no room for a sum.
            value.sql = Spell("CASE WHEN $1 BETWEEN -1000000000000000000 AND 1000000000000000000 THEN $1 END",
                              "CASE WHEN $1 BETWEEN -1000000000000000000 AND 1000000000000000000 THEN $1 END",
                              {value.sql});
            value.bits = 60;
        }
        return value;
    };
    Family rightFamily = family;
    if (family == Family::Float && m_random.Percent(40)) {
        // An exact or decimal operand, which both sides turn into a double.
        rightFamily = m_random.Percent(50) ? Family::Exact : Family::Decimal;
    } else if (family == Family::Decimal && m_random.Percent(40)) {
        rightFamily = Family::Exact;
    }
    const Operand left = operand(family);
    Operand right = operand(rightFamily);
    if (op[1] == '/') {
        // A divisor far from zero: SQLite gives NULL where the store raises an error.
        right.sql =
            Spell("CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E-3 AND 1E-3 THEN NULL ELSE CAST($1 AS DOUBLE) END",
                  "CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E-3 AND 1E-3 THEN NULL ELSE CAST($1 AS DOUBLE) END",
                  {right.sql});
    }
    Operand result;
    result.family = family;
    result.sql = "(" + left.sql + op + right.sql + ")";
    // SQLite adds and multiplies decimals as doubles: the result rounds back to its scale but cannot
    // be compared.
    result.comparable = left.comparable && right.comparable && family != Family::Decimal;
    if (family == Family::Exact) {
        result.bits = op[1] == '*' ? left.bits + right.bits : std::max(left.bits, right.bits) + 1;
        if (result.bits > kExpressionExactBits) {
            return left;
        }
    }
    if (family == Family::Decimal) {
        const int rightWhole = right.family == Family::Exact ? (right.bits * 3 + 9) / 10 : right.whole;
        result.whole = op[1] == '*' ? left.whole + rightWhole : std::max(left.whole, rightWhole) + 1;
        result.scale = op[1] == '*' ? left.scale + right.scale : std::max(left.scale, right.scale);
        if (result.whole + result.scale > kExpressionDecimalDigits) {
            return left;
        }
    }
    return result;
}

Operand ExpressionGenerator::ExactFunction(int depth) {
    Operand operand;
    operand.bits = 14;
    switch (m_random.Below(6)) {
    case 0: {
        operand = Value(Family::Exact, depth);
        // As BIGINT: the least SMALLINT or INTEGER has no negation in its own type.
        if (operand.bits <= kExpressionExactBits) {
            operand.sql =
                m_random.Percent(50)
                    ? Spell("-(CAST($1 AS BIGINT))", "-(CAST($1 AS BIGINT))", {operand.sql})
                    : Spell("{fn ABS(CAST($1 AS BIGINT))}", "abs(CAST($1 AS BIGINT))", {operand.sql});
        }
        return operand;
    }
    case 1: {
        operand = Value(Family::Exact, depth);
        static const char* const kDivisors[] = {"-7", "-1", "2", "3", "10"};
        operand.sql =
            Spell("{fn MOD($1, $2)}", "($1 % $2)", {operand.sql, DualSql(m_random.Pick(kDivisors))});
        return operand;
    }
    case 2:
        operand.sql = Spell("{fn LENGTH($1)}", "length(rtrim($1, ' '))", {Value(Family::Text, depth).sql});
        return operand;
    case 3:
        operand.sql = Spell("{fn LOCATE($1, $2)}", "instr($2, $1)",
                            {Literal(Family::Text).sql, Value(Family::Text, depth).sql});
        return operand;
    case 4: {
        // To tens or hundreds, halves away from zero; SQLite rounds no integer, so it divides. As BIGINT, so
        // that rounding up past the operand's type is no overflow.
        operand = Value(Family::Exact, depth);
        if (operand.bits <= kExpressionExactBits) {
            const bool tens = m_random.Percent(50);
            const std::string unit = tens ? "10" : "100";
            const std::string half = tens ? "5" : "50";
            operand.sql =
                Spell("{fn ROUND(CAST($1 AS BIGINT), " + std::string(tens ? "-1" : "-2") + ")}",
                      "(CASE WHEN CAST($1 AS BIGINT) < 0 THEN -((" + half + " - CAST($1 AS BIGINT)) / " +
                          unit + ") ELSE (CAST($1 AS BIGINT) + " + half + ") / " + unit + " END) * " + unit,
                      {operand.sql});
            operand.bits += 1;
        }
        return operand;
    }
    default: {
        static const char* const kParts[][2] = {{"YEAR", "%Y"}, {"MONTH", "%m"}, {"DAYOFMONTH", "%d"}};
        const auto& part = m_random.Pick(kParts);
        operand.sql = Spell(std::string("{fn ") + part[0] + "($1)}",
                            std::string("CAST(strftime('") + part[1] + "', $1) AS INTEGER)",
                            {Value(Family::Date, depth).sql});
        return operand;
    }
    }
}

Operand ExpressionGenerator::RoundedFloat(int depth) {
    Operand operand = Comparable(Family::Float, depth);
    operand.sql =
        Spell("{fn ROUND(CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E6 AND 1E6 THEN CAST($1 AS DOUBLE) END, $2)}",
              "round(CASE WHEN CAST($1 AS DOUBLE) BETWEEN -1E6 AND 1E6 THEN CAST($1 AS DOUBLE) END, $2)",
              {operand.sql, DualSql(std::to_string(m_random.Between(0, 3)))});
    return operand;
}

Operand ExpressionGenerator::TextFunction(int depth) {
    Operand operand = Value(Family::Text, depth);
    const DualSql count = std::to_string(m_random.Between(0, 4));
    const DualSql start = std::to_string(m_random.Between(1, 4));
    switch (m_random.Below(5)) {
    case 0:
        operand.sql =
            Spell("{fn CONCAT($1, $2)}", "($1 || $2)", {operand.sql, Value(Family::Text, depth).sql});
        break;
    case 1:
        operand.sql = Spell("{fn LEFT($1, $2)}", "substr($1, 1, $2)", {operand.sql, count});
        break;
    case 2:
        operand.sql = Spell("{fn SUBSTRING($1, $2, $3)}", "substr($1, $2, $3)", {operand.sql, start, count});
        break;
    case 3:
        operand.sql = Spell("{fn LTRIM($1)}", "ltrim($1, ' ')", {operand.sql});
        break;
    default:
        operand.sql = Spell("{fn RTRIM($1)}", "rtrim($1, ' ')", {operand.sql});
        break;
    }
    return operand;
}

DualSql ExpressionGenerator::Condition(int depth) {
    if (depth <= 0 || m_random.Percent(45)) {
        return Predicate(depth);
    }
    switch (m_random.Below(3)) {
    case 0:
        return "NOT (" + Condition(depth - 1) + ")";
    case 1:
        return "(" + Condition(depth - 1) + " AND " + Condition(depth - 1) + ")";
    default:
        return "(" + Condition(depth - 1) + " OR " + Condition(depth - 1) + ")";
    }
}

std::pair<Family, Family> ExpressionGenerator::ComparedFamilies() {
    static const Family kNumeric[] = {Family::Exact, Family::Float, Family::Decimal};
    const uint64_t pick = m_random.Below(10);
    if (pick < 2) {
        return {Family::Text, Family::Text};
    }
    if (pick == 2) {
        return {Family::Date, Family::Date};
    }
    for (;;) {
        const Family left = m_random.Pick(kNumeric);
        const Family right = m_random.Pick(kNumeric);
        // A decimal is a double in SQLite, not the exact value the store compares.
        if ((left == Family::Decimal && right == Family::Float) ||
            (left == Family::Float && right == Family::Decimal)) {
            continue;
        }
        return {left, right};
    }
}

DualSql ExpressionGenerator::Predicate(int depth) {
    const int operands = depth > 1 ? 1 : 0;
    const auto [leftFamily, rightFamily] = ComparedFamilies();
    const Operand left = Comparable(leftFamily, operands);
    // Trailing blanks are ignored where text is compared, as the store compares padded text.
    const DualSql compared =
        leftFamily == Family::Text ? Spell("$1", "($1) COLLATE RTRIM", {left.sql}) : left.sql;
    const char* const negation = m_random.Percent(25) ? " NOT" : "";
    switch (m_random.Below(5)) {
    case 0:
        return compared + m_random.Pick(kExpressionComparisons) + Comparable(rightFamily, operands).sql;
    case 1:
        return compared + negation + " BETWEEN " + Comparable(rightFamily, operands).sql + " AND " +
               Comparable(rightFamily, operands).sql;
    case 2: {
        DualSql list = compared + negation + " IN (";
        const int64_t items = m_random.Between(1, 4);
        for (int64_t i = 0; i < items; ++i) {
            list +=
                (i == 0 ? DualSql() : DualSql(", ")) +
                (m_random.Percent(10) ? DualSql("NULL")
                                      : Comparable(m_random.Percent(50) ? leftFamily : rightFamily, 0).sql);
        }
        return list + ")";
    }
    case 3:
        if (leftFamily == Family::Text) {
            static const char* const kPatterns[] = {
                "'a%'",  "'%b'",   "'_b%'",       "'ab'", "'%'",     "''", "'a_'", "'\xF0\x9F\x98\x80%'",
                "'_x%'", "'ab %'", "'%\xC3\xA9'", "'__'", "'ab____'"};
            return left.sql + negation + " LIKE " + DualSql(m_random.Pick(kPatterns));
        }
        return compared + m_random.Pick(kExpressionComparisons) + Comparable(rightFamily, operands).sql;
    default:
        return AnyValue(operands).sql + " IS" + negation + " NULL";
    }
}

}  // namespace Orvex::Differential
