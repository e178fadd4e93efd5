#include "Differential/JoinGenerator.h"

namespace Orvex::Differential {

namespace {

constexpr int kJoinTables = 4;
constexpr int kJoinStatementsPerTables = 40;
constexpr int kJoinMostRows = 7;
// Of the statements after the tables are made: a change of one of them, and a comma join.
constexpr int kJoinChangePercent = 4;
constexpr int kJoinCommaPercent = 6;
// After the others, over the last tables: chains of joins nested to the right, counted.
constexpr int kJoinNestedChains = 3;
constexpr int kJoinNestedLeast = 8;
constexpr int kJoinNestedMost = 11;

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
        if (made % kJoinStatementsPerTables != 0 && m_random.Percent(kJoinChangePercent)) {
            // The change and the table it left, which the next queries read.
            int table = 0;
            const DualSql change = SelfReferencingChange(table);
            script.Append(change.store, change.sqlite, false);
            script.Append("SELECT k, a, v, c FROM " + JoinTableName(table), "", true);
            continue;
        }
        const DualSql query = m_random.Percent(kJoinCommaPercent) ? CommaJoinQuery() : Query();
        script.Append(query.store, query.sqlite, true);
    }
    // Drawn after every other statement, so that a seed's earlier statements stay as they were.
    for (int chain = 0; chain < kJoinNestedChains && count > 0; ++chain) {
        m_nextAlias = 0;
        const DualSql query = NestedJoinCount();
        script.Append(query.store, query.sqlite, true);
    }
    return script;
}

DualSql JoinGenerator::NestedJoinCount() {
    static const char* const kNestedJoins[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL OUTER JOIN "};
    const int64_t tables = m_random.Between(kJoinNestedLeast, kJoinNestedMost);
    std::vector<Alias> scope{
        {"x" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))}};
    std::string chain = JoinTableName(scope.back().table) + " " + scope.back().name;
    for (int64_t i = 1; i < tables; ++i) {
        const Alias inner = scope.back();
        scope.push_back({"x" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))});
        const Alias& outer = scope.back();
        chain = JoinTableName(outer.table) + " " + outer.name + m_random.Pick(kNestedJoins) +
                (i > 1 ? "(" + chain + ")" : chain) + " ON " + ColumnOfFamily(outer, kJoinNumeric) + " = " +
                ColumnOfFamily(inner, kJoinNumeric);
    }
    const std::string column = ColumnOf(scope).first;
    // TOP without ORDER BY may keep any rows, but always as many.
    if (m_random.Percent(50)) {
        return DualSql("SELECT COUNT(*) FROM (SELECT TOP 3 " + column + " FROM " + chain + ") d",
                       "SELECT COUNT(*) FROM (SELECT " + column + " FROM " + chain + " LIMIT 3) d");
    }
    return DualSql("SELECT COUNT(*) FROM (SELECT " + column + " FROM " + chain + ") d");
}

DualSql JoinGenerator::Query() {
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
    if (m_random.Percent(10)) {
        // k is INTEGER in every table, so the value reads alike on both sides.
        query += ", COALESCE(" + m_random.Pick(scope).name + ".k, -7)";
    }
    query += " FROM " + from;
    if (m_random.Percent(50)) {
        query += " WHERE " + Filter(scope, 2);
    }
    return query;
}

DualSql JoinGenerator::CommaJoinQuery() {
    std::vector<Alias> scope;
    const int64_t tables = m_random.Between(2, 3);
    std::string from;
    std::string where;
    for (int64_t i = 0; i < tables; ++i) {
        const Alias alias{"x" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
        from += (i == 0 ? "" : ", ") + JoinTableName(alias.table) + " " + alias.name;
        if (i > 0) {
            where += ColumnOfFamily(scope.back(), kJoinNumeric) + " = " +
                     ColumnOfFamily(alias, kJoinNumeric) + " AND ";
        }
        scope.push_back(alias);
    }
    const Alias inner{"z" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
    static const char* const kAggregates[] = {"MAX", "MIN", "COUNT"};
    where += ColumnOfFamily(m_random.Pick(scope), kJoinNumeric) + m_random.Pick(kJoinComparisons) +
             "(SELECT " + m_random.Pick(kAggregates) + "(" + inner.name + ".k) FROM " +
             JoinTableName(inner.table) + " " + inner.name + ")";
    DualSql query = "SELECT " + ColumnOf(scope).first + ", " + ColumnOf(scope).first + " FROM " + from +
                    " WHERE " + where;
    if (m_random.Percent(40)) {
        query += " AND " + Filter(scope, 1);
    }
    return query;
}

DualSql JoinGenerator::SelfReferencingChange(int& out_table) {
    out_table = static_cast<int>(m_random.Below(kJoinTables));
    const std::string table = JoinTableName(out_table);
    if (m_random.Percent(40)) {
        // The source names the target only under an alias, at times only inside a subquery.
        const Alias source{"x" + std::to_string(++m_nextAlias), out_table};
        DualSql change = "INSERT INTO " + table + " SELECT " + source.name + ".k + 10, " + source.name +
                         ".a, " + source.name + ".v, " + source.name + ".c FROM " + table + " " + source.name;
        if (m_random.Percent(70)) {
            change += " WHERE " + Filter(std::vector<Alias>{source}, 1);
        }
        return change;
    }
    // The target's own name qualifies its columns; the condition reads the target again as another alias.
    const Alias target{table, out_table};
    const Alias other{"y" + std::to_string(++m_nextAlias), out_table};
    const std::string outer = ColumnOfFamily(target, kJoinNumeric);
    const std::string from = " FROM " + table + " " + other.name + " WHERE ";
    DualSql condition;
    switch (m_random.Below(3)) {
    case 0:
        condition = std::string(m_random.Percent(50) ? "NOT " : "") + "EXISTS (SELECT 1" + from +
                    ColumnOfFamily(other, kJoinNumeric) + m_random.Pick(kJoinComparisons) + outer + ")";
        break;
    case 1:
        condition = outer + (m_random.Percent(50) ? " NOT IN" : " IN") + " (SELECT " +
                    ColumnOfFamily(other, kJoinNumeric) + from + ColumnOfFamily(other, kJoinText) +
                    " IS NOT NULL)";
        break;
    default:
        condition = outer + m_random.Pick(kJoinComparisons) + "(SELECT MIN(" + other.name + ".k)" + from +
                    other.name + ".k" + m_random.Pick(kJoinComparisons) + target.name + ".k)";
        break;
    }
    if (m_random.Percent(40)) {
        condition += " AND " + Filter(std::vector<Alias>{target}, 0);
    }
    if (m_random.Percent(50)) {
        return "DELETE FROM " + table + " WHERE " + condition;
    }
    static const char* const kSets[] = {"k = k + 1", "a = k", "v = 'ab'", "c = 'b'"};
    // The store judges every row against the table as the statement found it; SQLite updates in place,
    // so it is given the rows to update as a list it reads whole first.
    const std::string head = "UPDATE " + table + " SET " + m_random.Pick(kSets) + " WHERE ";
    return DualSql(head + condition.store, head + "rowid IN (SELECT " + table + ".rowid FROM " + table +
                                               " WHERE " + condition.sqlite + ")");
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
            // A derived table with the table's columns, DISTINCT, filtered, or filtered by a body
            // correlated with its own rows.
            switch (m_random.Below(3)) {
            case 0:
                return DualSql("(SELECT DISTINCT k, a, v, c FROM " + table + ") " + alias.name);
            case 1:
                return DualSql("(SELECT k, a, v, c FROM " + table + " WHERE k IS NOT NULL) " + alias.name);
            default: {
                const Alias rows{"d" + std::to_string(++m_nextAlias), alias.table};
                return DualSql("(SELECT " + rows.name + ".k, " + rows.name + ".a, " + rows.name + ".v, " +
                               rows.name + ".c FROM " + table + " " + rows.name + " WHERE " + rows.name +
                               ".k IN (" + CorrelatedBody(rows) + ")) " + alias.name);
            }
            }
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
    switch (m_random.Below(depth > 0 ? 7 : 4)) {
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
    case 3:
        return DualSql(NullReplaced(scope) + m_random.Pick(kJoinComparisons) + JoinNumber(0, m_random));
    case 4:
        return NestedSubquery(scope);
    default:
        return Subquery(scope, false);
    }
}

std::string JoinGenerator::NullReplaced(const std::vector<Alias>& scope) {
    const std::string column = ColumnOfFamily(m_random.Pick(scope), kJoinNumeric);
    if (m_random.Percent(50)) {
        return "COALESCE(" + column + ", " + JoinNumber(0, m_random) + ")";
    }
    return "CASE WHEN " + column + " IS NULL THEN " + JoinNumber(0, m_random) + " ELSE " + column + " END";
}

DualSql JoinGenerator::NestedSubquery(const std::vector<Alias>& scope) {
    const Alias middle{"z" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
    const auto [outer, family] = ColumnOf(scope);
    const std::string filtered = " FROM " + JoinTableName(middle.table) + " " + middle.name + " WHERE " +
                                 middle.name + ".k" + (m_random.Percent(30) ? " NOT IN (" : " IN (") +
                                 CorrelatedBody(middle) + ")";
    const std::string correlation = ColumnOfFamily(middle, family) + m_random.Pick(kJoinComparisons) + outer;
    if (m_random.Percent(50)) {
        return DualSql(std::string(m_random.Percent(50) ? "NOT " : "") + "EXISTS (SELECT 1" + filtered +
                       (m_random.Percent(70) ? " AND " + correlation : std::string()) + ")");
    }
    return DualSql(ColumnOfFamily(m_random.Pick(scope), kJoinNumeric) + " IN (SELECT " + middle.name + ".k" +
                   filtered + " AND " + correlation + ")");
}

std::string JoinGenerator::CorrelatedBody(const Alias& outer) {
    const int kind = static_cast<int>(m_random.Below(3));
    const auto select = [&]() {
        const Alias body{"w" + std::to_string(++m_nextAlias), static_cast<int>(m_random.Below(kJoinTables))};
        const int family = m_random.Percent(70) ? kJoinNumeric : kJoinText;
        return std::string(kind == 0 ? "SELECT DISTINCT " : "SELECT ") + body.name + ".k FROM " +
               JoinTableName(body.table) + " " + body.name + " WHERE " + ColumnOfFamily(body, family) +
               m_random.Pick(kJoinComparisons) + ColumnOfFamily(outer, family) +
               (kind == 1 ? " GROUP BY " + body.name + ".k" : std::string());
    };
    return kind == 2 ? select() + " UNION " + select() : select();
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
