#include "Differential/HiveQLRoadGenerator.h"

namespace Orvex::Differential {

namespace {

constexpr int kRoadTables = 4;
constexpr int kRoadStatementsPerTables = 50;
constexpr int kRoadMostRows = 6;

// Texts that LIKE patterns with backslashes, "%" and "_" tell apart; written as SQL-92 literals, in
// which a backslash is an ordinary character.
constexpr const char* kRoadTexts[] = {"'a'",    "'b'",  "'ab'",   "'a%b'", "'a\\b'",
                                      "'100%'", "'_x'", "'a\\%'", "'x_y'"};

// SQL-92 patterns: a backslash stands for itself unless an ESCAPE clause names it.
constexpr const char* kRoadPatterns[] = {"'%\\%%'", "'a\\b'", "'%\\_%'", "'a\\%'",   "'%\\'",
                                         "'a%'",    "'%b'",   "'_x'",    "'%\\\\%'", "'a_b'"};

constexpr const char* kRoadJoins[] = {"INNER JOIN", "LEFT OUTER JOIN", "RIGHT OUTER JOIN", "FULL OUTER JOIN"};
constexpr const char* kRoadComparisons[] = {" = ", " = ", " <> ", " < ", " >= "};

std::string RoadTableName(int table) {
    return "ht" + std::to_string(table + 1);
}

}  // namespace

DifferentialScript HiveQLRoadGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int made = 0; made < count; ++made) {
        if (made % kRoadStatementsPerTables == 0) {
            if (made != 0) {
                for (int table = 0; table < kRoadTables; ++table) {
                    script.Append("DROP TABLE " + RoadTableName(table), "", false);
                }
            }
            AddTables(script);
        }
        if (m_random.Percent(8)) {
            AddInsertSelect(script);
            continue;
        }
        const DualSql query = Query();
        script.Append(query.store, query.sqlite, true);
    }
    return script;
}

void HiveQLRoadGenerator::AddTables(DifferentialScript& script) {
    for (int table = 0; table < kRoadTables; ++table) {
        const std::string name = RoadTableName(table);
        script.Append("CREATE TABLE " + name + " (id INT, k INT, v VARCHAR(8))", "", false);
        const int64_t rows = m_random.Between(table == 0 ? 1 : 0, kRoadMostRows);
        for (int64_t row = 1; row <= rows; ++row) {
            const std::string k = m_random.Percent(20) ? "NULL" : std::to_string(m_random.Between(0, 3));
            const std::string v = m_random.Percent(15) ? "NULL" : m_random.Pick(kRoadTexts);
            script.Append(
                "INSERT INTO " + name + " VALUES (" + std::to_string(row) + ", " + k + ", " + v + ")", "",
                false);
        }
    }
}

std::string HiveQLRoadGenerator::Table() {
    return RoadTableName(static_cast<int>(m_random.Below(kRoadTables)));
}

std::string HiveQLRoadGenerator::Comparison(const std::string& left, const std::string& right) {
    return left + m_random.Pick(kRoadComparisons) + right;
}

DualSql HiveQLRoadGenerator::Query() {
    switch (m_random.Below(7)) {
    case 6:
        return StarOverList();
    case 5:
        return DateArithmetic();
    case 0:
        return NestedJoin();
    case 1:
        return TopSubquery();
    case 2:
        return "SELECT id, v FROM " + Table() + " WHERE " + LikeFilter("v");
    case 3:
        return QuotedNames();
    default:
        return PlainQuery();
    }
}

// A join as the right operand of CROSS JOIN or of another join, parenthesised, once or twice deep.
DualSql HiveQLRoadGenerator::NestedJoin() {
    std::string right = "(" + Table() + " b " + m_random.Pick(kRoadJoins) + " " + Table() + " c ON " +
                        Comparison("b.k", "c.k") + ")";
    if (m_random.Percent(30)) {
        right = "(" + Table() + " d CROSS JOIN " + right + ")";
    }
    const bool cross = m_random.Percent(50);
    std::string from = Table() + " a " +
                       (cross ? "CROSS JOIN " : std::string(m_random.Pick(kRoadJoins)) + " ") + right +
                       (cross ? "" : " ON " + Comparison("a.k", "b.k"));
    static const char* const kSelections[] = {"COUNT(*)", "a.id, b.id, c.id", "COUNT(c.v), SUM(a.k)",
                                              "a.v, c.v"};
    return "SELECT " + std::string(m_random.Pick(kSelections)) + " FROM " + from;
}

// SELECT * over a FROM list that holds a table and a join, the join at times in parentheses (always for
// an outer join that keeps its right side, as SQLite joins such a join to all before the comma).
DualSql HiveQLRoadGenerator::StarOverList() {
    const std::string join = m_random.Pick(kRoadJoins);
    const std::string item = Table() + " b " + join + " " + Table() + " c ON " + Comparison("b.k", "c.k");
    const bool keepsRight = join.find("RIGHT") != std::string::npos || join.find("FULL") != std::string::npos;
    std::string from = Table() + " a, " + (keepsRight || m_random.Percent(30) ? "(" + item + ")" : item);
    if (m_random.Percent(30)) {
        from += ", " + Table() + " d";
    }
    return "SELECT * FROM " + from + (m_random.Percent(60) ? " WHERE " + Comparison("a.k", "b.k") : "");
}

// TOP n with an ORDER BY on what the subquery need not select, in IN and scalar positions; SQLite says
// the same with LIMIT. Every order ends with a unique key so that the rows kept are one set.
DualSql HiveQLRoadGenerator::TopSubquery() {
    const std::string outer = Table();
    const std::string inner = Table();
    const std::string n = std::to_string(m_random.Between(1, 3));
    if (m_random.Percent(50)) {
        const std::string order = m_random.Percent(50) ? "SUM(id) DESC, k" : "MAX(v), k DESC";
        const std::string tail = " k FROM " + inner + " WHERE k IS NOT NULL GROUP BY k ORDER BY " + order;
        return DualSql("SELECT id, k FROM " + outer + " WHERE k IN (SELECT TOP " + n + tail + ")",
                       "SELECT id, k FROM " + outer + " WHERE k IN (SELECT" + tail + " LIMIT " + n + ")");
    }
    const std::string order = m_random.Percent(50) ? "id DESC" : "k, id";
    const std::string tail = " v FROM " + inner + " ORDER BY " + order;
    return DualSql("SELECT id, (SELECT TOP 1" + tail + ") FROM " + outer,
                   "SELECT id, (SELECT" + tail + " LIMIT 1) FROM " + outer);
}

DualSql HiveQLRoadGenerator::LikeFilter(const std::string& column) {
    std::string filter = column + (m_random.Percent(20) ? " NOT LIKE " : " LIKE ");
    if (m_random.Percent(20)) {
        return filter + "'%!%%' ESCAPE '!'";
    }
    return filter + m_random.Pick(kRoadPatterns);
}

// Names in double quotes, as an application writes them after asking for the identifier quote; with
// NULLS LAST, which the engine's grammar lacks, the text goes to the server as written.
DualSql HiveQLRoadGenerator::QuotedNames() {
    const std::string table = Table();
    switch (m_random.Below(4)) {
    case 0:
        return "SELECT \"id\", \"v\" FROM \"" + table + "\" WHERE " + Comparison("\"k\"", "1");
    case 1:
        return "SELECT t.\"v\", COUNT(*) FROM " + table + " t GROUP BY t.\"v\"";
    case 2:
        return "SELECT \"id\" FROM " + table + " WHERE \"v\" = 'a' OR \"v\" LIKE 'a%'";
    default:
        return "SELECT \"id\", \"v\" FROM \"" + table + "\" WHERE \"v\" <> 'b' ORDER BY \"id\" NULLS LAST";
    }
}

DualSql HiveQLRoadGenerator::PlainQuery() {
    const std::string left = Table();
    switch (m_random.Below(4)) {
    case 0:
        return "SELECT id, k, v FROM " + left + " WHERE " +
               Comparison("k", std::to_string(m_random.Between(0, 3)));
    case 1:
        return "SELECT k, COUNT(*), SUM(id), MIN(v), MAX(id) FROM " + left + " GROUP BY k";
    case 2:
        return "SELECT a.id, b.v FROM " + left + " a " + m_random.Pick(kRoadJoins) + " " + Table() +
               " b ON " + Comparison("a.k", "b.k");
    default:
        return "SELECT COUNT(*), MIN(b.k), ABS(MIN(b.k)) FROM " + left + " a LEFT OUTER JOIN " + Table() +
               " b ON a.k = b.k";
    }
}

// A date cast and a timestamp moved by an interval literal, which SQLite spells with its date functions.
DualSql HiveQLRoadGenerator::DateArithmetic() {
    static const char* const kDays[] = {"2024-01-31", "2023-12-31", "2024-02-29", "2024-03-01"};
    const std::string day = m_random.Pick(kDays);
    const std::string table = Table();
    if (m_random.Percent(50)) {
        return DualSql("SELECT id, CAST('" + day + "' AS DATE) FROM " + table,
                       "SELECT id, '" + day + "' FROM " + table);
    }
    const std::string hours = std::to_string(m_random.Between(1, 30));
    const bool later = m_random.Percent(50);
    return DualSql("SELECT id, {ts '" + day + " 10:00:00'} " + (later ? "+" : "-") + " INTERVAL '" + hours +
                       "' HOUR FROM " + table,
                   "SELECT id, datetime('" + day + " 10:00:00', '" + (later ? "+" : "-") + hours +
                       " hours') FROM " + table);
}

// INSERT ... SELECT TOP into a table of its own, read back, then dropped.
void HiveQLRoadGenerator::AddInsertSelect(DifferentialScript& script) {
    const std::string target = "hins" + std::to_string(++m_made);
    const std::string source = Table();
    const std::string n = std::to_string(m_random.Between(1, 3));
    const std::string tail = " id, v FROM " + source + " ORDER BY k DESC, id";
    script.Append("CREATE TABLE " + target + " (id INT, v VARCHAR(8))", "", true);
    script.Append("INSERT INTO " + target + " SELECT TOP " + n + tail,
                  "INSERT INTO " + target + " SELECT" + tail + " LIMIT " + n, true);
    script.Append("SELECT id, v FROM " + target, "", true);
    script.Append("DROP TABLE " + target, "", true);
}

}  // namespace Orvex::Differential
