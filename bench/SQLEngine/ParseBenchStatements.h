// ParseBenchStatements: the statements the parser's benchmark times, from a one-table SELECT to four-way
// joins with subqueries and ODBC escapes; the benchmarks of later steps (building, HiveQL generation)
// time the same ones so that their times compare with the parse.
#pragma once

namespace OrvexBench {

struct ParseBenchStatement {
    const char* name;
    const char* sql;
    // Whether SQLite's dialect has the statement (it has no ODBC escapes).
    bool sqlite;
};

constexpr ParseBenchStatement kParseBenchStatements[] = {
    {"SimpleSelect", "SELECT a FROM t", true},
    {"WhereKey", "SELECT * FROM t WHERE id = 42", true},
    {"WhereOrder", "SELECT a, b, c FROM t WHERE a = 1 AND b <> 'x' ORDER BY c DESC", true},
    {"GroupHaving", "SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(*) > 1", true},
    {"InList", "SELECT a FROM t WHERE a IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10)", true},
    {"Predicates", "SELECT a FROM t WHERE b LIKE 'ab%' AND c BETWEEN 1 AND 10 AND d IS NOT NULL", true},
    {"Join2", "SELECT t.a, u.b FROM t JOIN u ON t.id = u.tid", true},
    {"OuterJoin3",
     "SELECT t.a, u.b, v.c FROM t LEFT OUTER JOIN u ON t.id = u.tid LEFT OUTER JOIN v ON u.id = v.uid", true},
    {"Join4Subquery",
     "SELECT t.a, u.b, v.c, w.d FROM t JOIN u ON t.id = u.tid JOIN v ON u.id = v.uid JOIN w ON v.id = w.vid "
     "WHERE t.a IN (SELECT a FROM x WHERE x.b > 10) ORDER BY t.a",
     true},
    {"Exists", "SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.tid = t.id)", true},
    {"Case", "SELECT CASE WHEN a > 0 THEN 'p' WHEN a < 0 THEN 'n' ELSE 'z' END FROM t", true},
    {"UnionAll", "SELECT a FROM t UNION ALL SELECT b FROM u", true},
    {"Insert", "INSERT INTO t (a, b, c) VALUES (?, ?, ?)", true},
    {"Update", "UPDATE t SET a = a + 1, b = 'x' WHERE id = ?", true},
    {"Delete", "DELETE FROM t WHERE a < 10", true},
    {"Functions", "SELECT COALESCE(a, b, 0), NULLIF(c, 0), CAST(d AS VARCHAR) FROM t", true},
    {"OrderLimit", "SELECT a FROM t ORDER BY a LIMIT 10", true},
    {"CreateTable", "CREATE TABLE z (a INTEGER NOT NULL, b VARCHAR(20), PRIMARY KEY (a))", true},
    {"FnEscapes", "SELECT {fn UCASE(name)}, {fn CONCAT(a, b)} FROM t WHERE d > {d '2001-01-01'}", false},
    {"TimestampEscape", "SELECT a FROM t WHERE ts >= {ts '2001-01-01 00:00:00'} ORDER BY a LIMIT 10", false},
    {"OuterJoinEscape", "SELECT t.a FROM {oj t LEFT OUTER JOIN u ON t.id = u.tid}", false},
    {"Join4Escapes",
     "SELECT t.a, {fn LCASE(u.b)}, v.c, SUM(w.d) FROM t INNER JOIN u ON t.id = u.tid INNER JOIN v ON "
     "u.id = v.uid LEFT OUTER JOIN w ON v.id = w.vid WHERE t.d > {d '2020-01-01'} AND u.b IN (SELECT b "
     "FROM x WHERE x.c = 'y') GROUP BY t.a, u.b, v.c ORDER BY 4 DESC LIMIT 100",
     false},
};

}  // namespace OrvexBench
