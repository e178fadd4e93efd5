#include "Differential/JoinGenerator.h"

namespace Orvex::Differential {

namespace {

constexpr int kJoinTables = 4;
constexpr int kJoinStatementsPerTables = 40;
constexpr int kJoinMostRows = 7;

// Column families: values of one family compare alike on both sides (numbers exactly: every value is
// an integer or a binary fraction; text with trailing blanks ignored).
constexpr int kJoinNumeric = 0;
constexpr int kJoinText = 1;

struct JoinColumn {
    const char* name;
    int family;
};

constexpr JoinColumn kJoinColumns[] = {
    {"k", kJoinNumeric}, {"a", kJoinNumeric}, {"v", kJoinText}, {"c", kJoinText}};

// Column a's type differs from table to table, so that joins on it mix types.
constexpr const char* kJoinTypesOfA[kJoinTables] = {"SMALLINT", "BIGINT", "DOUBLE", "DECIMAL(6,2)"};

const char* const kJoinIndexKinds[] = {"",
                                       "PREFERRED ",
                                       "NOPARTIAL ",
                                       "NORANGE ",
                                       "NONULL_NONOTNULL ",
                                       "NOBOOKMARKS ",
                                       "BOOKMARKORDER ",
                                       "UNSORTED ",
                                       "NORANGE_NONOTNULL_PREFERRED "};

const char* const kJoinComparisons[] = {" = ", " = ", " = ", " <> ", " < ", " <= ", " > ", " >= "};

std::string JoinTableName(int table) {
    return "jt" + std::to_string(table + 1);
}

std::string JoinNumber(int table, DifferentialRandom& random) {
    static const char* const kIntegers[] = {"0", "1", "2", "3", "-1", "2", "1"};
    if (table == 2 && random.Percent(30)) {
        static const char* const kDoubles[] = {"-0.0E0", "2.5E0", "0.25E0"};
        return random.Pick(kDoubles);
    }
    if (table == 3 && random.Percent(30)) {
        static const char* const kDecimals[] = {"2.50", "0.25", "-1.00"};
        return random.Pick(kDecimals);
    }
    return random.Pick(kIntegers);
}

// VARCHAR values carry no trailing blanks: DISTINCT may rightly keep either of 'a' and 'a ', which are
// equal, and SQLite and the store need not keep the same one. CHAR values are padded.
std::string JoinText(bool padded, DifferentialRandom& random) {
    static const char* const kTexts[] = {"", "a", " a", "b", "B", "ab", "a"};
    std::string text = random.Pick(kTexts);
    if (padded) {
        text.resize(3, ' ');
    }
    return "'" + text + "'";
}

}  // namespace

DifferentialScript JoinGenerator::Generate(const std::string& name, int count) {
    DifferentialScript script;
    script.name = name;
    for (int made = 0; made < count; ++made) {
        if (made % kJoinStatementsPerTables == 0) {
            if (made != 0) {
                for (int table = 0; table < kJoinTables; ++table) {
                    script.Append("DROP TABLE " + JoinTableName(table), "", false);
                }
            }
            AddTables(script);
        }
        m_nextAlias = 0;
        std::vector<Alias> scope;
        const DualSql from = Relation(static_cast<int>(m_random.Between(1, 4)), scope);
        DualSql query = m_random.Percent(15) ? "SELECT DISTINCT " : "SELECT ";
        const int64_t columns = m_random.Between(1, 4);
        for (int64_t i = 0; i < columns; ++i) {
            query += (i == 0 ? "" : ", ") + ColumnOf(scope).first;
        }
        if (m_random.Percent(15)) {
            query += ", " + Subquery(scope, true);
        }
        query += " FROM " + from;
        if (m_random.Percent(50)) {
            query += " WHERE " + Filter(scope, 2);
        }
        script.Append(query.store, query.sqlite, true);
    }
    return script;
}

void JoinGenerator::AddTables(DifferentialScript& script) {
    for (int table = 0; table < kJoinTables; ++table) {
        const std::string name = JoinTableName(table);
        script.Append(
            "CREATE TABLE " + name + " (k INTEGER, a " + kJoinTypesOfA[table] + ", v VARCHAR(4), c CHAR(3))",
            "CREATE TABLE " + name + " (k INTEGER, a " + kJoinTypesOfA[table] +
                ", v VARCHAR(4) COLLATE RTRIM, c CHAR(3) COLLATE RTRIM)",
            false);
        const int64_t rows = m_random.Percent(10) ? 0 : m_random.Between(1, kJoinMostRows);
        for (int64_t row = 0; row < rows; ++row) {
            const auto orNull = [this](std::string value) {
                return m_random.Percent(20) ? std::string("NULL") : value;
            };
            script.Append("INSERT INTO " + name + " VALUES (" + orNull(JoinNumber(0, m_random)) + ", " +
                              orNull(JoinNumber(table, m_random)) + ", " + orNull(JoinText(false, m_random)) +
                              ", " + orNull(JoinText(true, m_random)) + ")",
                          "", false);
        }
        const int64_t indexes = m_random.Between(0, 2);
        for (int64_t index = 0; index < indexes; ++index) {
            std::string keys = kJoinColumns[m_random.Below(4)].name;
            if (m_random.Percent(30)) {
                keys += std::string(", ") + kJoinColumns[m_random.Below(4)].name;
            }
            if (keys.size() > 1 && keys[0] == keys[keys.size() - 1]) {
                keys.resize(1);
            }
            const std::string tail =
                "INDEX " + name + "i" + std::to_string(index) + " ON " + name + " (" + keys + ")";
            script.Append(std::string("CREATE ") + m_random.Pick(kJoinIndexKinds) + tail, "CREATE " + tail,
                          false);
        }
    }
}

DualSql JoinGenerator::Relation(int tables, std::vector<Alias>& scope) {
    if (tables <= 1) {
        Alias alias{"x" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
        scope.push_back(alias);
        const std::string table = JoinTableName(alias.table);
        if (m_random.Percent(10)) {
            // A derived table with the table's columns, DISTINCT or filtered.
            return DualSql(m_random.Percent(50)
                               ? "(SELECT DISTINCT k, a, v, c FROM " + table + ") " + alias.name
                               : "(SELECT k, a, v, c FROM " + table + " WHERE k IS NOT NULL) " + alias.name);
        }
        return DualSql(table + " " + alias.name);
    }
    const int leftTables = static_cast<int>(m_random.Between(1, tables - 1));
    std::vector<Alias> left;
    std::vector<Alias> right;
    const DualSql leftSql = Relation(leftTables, left);
    const DualSql rightSql = Relation(tables - leftTables, right);
    const DualSql rightItem = tables - leftTables > 1 ? "(" + rightSql + ")" : rightSql;
    scope.insert(scope.end(), left.begin(), left.end());
    scope.insert(scope.end(), right.begin(), right.end());
    static const char* const kJoins[] = {
        " JOIN ",       " INNER JOIN ", " LEFT JOIN ",       " LEFT OUTER JOIN ",
        " RIGHT JOIN ", " FULL JOIN ",  " FULL OUTER JOIN ", " CROSS JOIN "};
    const char* join = m_random.Pick(kJoins);
    if (join[2] == 'R') {
        return leftSql + join + rightItem;
    }
    return leftSql + join + rightItem + " ON " + JoinCondition(left, right);
}

DualSql JoinGenerator::JoinCondition(const std::vector<Alias>& left, const std::vector<Alias>& right) {
    const auto link = [&]() {
        const Alias& from = m_random.Pick(left);
        const Alias& to = m_random.Pick(right);
        const int family = m_random.Percent(70) ? kJoinNumeric : kJoinText;
        const char* op = m_random.Percent(75) ? " = " : m_random.Pick(kJoinComparisons);
        return DualSql(ColumnOfFamily(from, family) + op + ColumnOfFamily(to, family));
    };
    std::vector<Alias> both = left;
    both.insert(both.end(), right.begin(), right.end());
    DualSql condition = link();
    switch (m_random.Below(6)) {
    case 0:
        condition += " AND " + link();
        break;
    case 1:
        condition += " AND " + Filter(both, 0);
        break;
    case 2:
        condition = "(" + condition + " OR " + Filter(both, 0) + ")";
        break;
    case 3:
        if (m_random.Percent(30)) {
            condition = "1 = 1";
        }
        break;
    default:
        break;
    }
    return condition;
}

DualSql JoinGenerator::Filter(const std::vector<Alias>& scope, int depth) {
    if (depth > 0 && m_random.Percent(40)) {
        switch (m_random.Below(3)) {
        case 0:
            return "(" + Filter(scope, depth - 1) + " AND " + Filter(scope, depth - 1) + ")";
        case 1:
            return "(" + Filter(scope, depth - 1) + " OR " + Filter(scope, depth - 1) + ")";
        default:
            return "NOT (" + Filter(scope, depth - 1) + ")";
        }
    }
    const auto [column, family] = ColumnOf(scope);
    switch (m_random.Below(depth > 0 ? 5 : 3)) {
    case 0:
        return DualSql(column + (m_random.Percent(50) ? " IS NULL" : " IS NOT NULL"));
    case 1:
        return DualSql(column + m_random.Pick(kJoinComparisons) +
                       (family == kJoinNumeric
                            ? JoinNumber(static_cast<int>(m_random.Below(kJoinTables)), m_random)
                            : JoinText(false, m_random)));
    case 2:
        return DualSql(column + m_random.Pick(kJoinComparisons) +
                       ColumnOfFamily(m_random.Pick(scope), family));
    default:
        return Subquery(scope, false);
    }
}

DualSql JoinGenerator::Subquery(const std::vector<Alias>& scope, bool scalar) {
    const Alias inner{"z" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
    const std::string from = " FROM " + JoinTableName(inner.table) + " " + inner.name + " WHERE ";
    const auto [outer, family] = ColumnOf(scope);
    std::string correlation = ColumnOfFamily(inner, family) + m_random.Pick(kJoinComparisons) + outer;
    if (m_random.Percent(30)) {
        const auto [other, otherFamily] = ColumnOf(scope);
        correlation += " AND " + ColumnOfFamily(inner, otherFamily) + m_random.Pick(kJoinComparisons) + other;
    }
    switch (scalar ? 2 : m_random.Below(4)) {
    case 0:
        return DualSql(std::string(m_random.Percent(50) ? "NOT " : "") + "EXISTS (SELECT 1" + from +
                       correlation + ")");
    case 1: {
        const auto [tested, testedFamily] = ColumnOf(scope);
        return DualSql(tested + (m_random.Percent(50) ? " NOT IN" : " IN") + " (SELECT " +
                       ColumnOfFamily(inner, testedFamily) + from + correlation + ")");
    }
    case 2:
        return DualSql("(SELECT COUNT(*)" + from + correlation + ")" +
                       (scalar ? std::string() : m_random.Pick(kJoinComparisons) + std::string("1")));
    default:
        return DualSql("(SELECT MAX(" + ColumnOfFamily(inner, kJoinNumeric) + ")" + from + correlation + ")" +
                       m_random.Pick(kJoinComparisons) + "1");
    }
}

std::pair<std::string, int> JoinGenerator::ColumnOf(const std::vector<Alias>& scope) {
    const Alias& alias = m_random.Pick(scope);
    const JoinColumn& column = kJoinColumns[m_random.Below(4)];
    return {alias.name + "." + column.name, column.family};
}

std::string JoinGenerator::ColumnOfFamily(const Alias& alias, int family) {
    const int first = family == kJoinNumeric ? 0 : 2;
    return alias.name + "." + kJoinColumns[first + static_cast<int>(m_random.Below(2))].name;
}

}  // namespace Orvex::Differential
