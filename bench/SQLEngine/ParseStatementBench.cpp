// The parse entry on statements from a one-table SELECT to four-way joins with subqueries and ODBC
// escapes, beside SQLite's statement preparation (sqlite3_prepare_v2) of the same text where SQLite
// accepts it. Per-statement time is the benchmark's time; bytes_per_second gives the time per byte.
#include <cstdint>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex;

struct Statement {
    const char* name;
    const char* sql;
    // Whether SQLite's dialect has the statement (it has no ODBC escapes).
    bool sqlite;
};

constexpr Statement kStatements[] = {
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

// The connection properties of the driver's defaults: no limits but the identifier length.
const std::map<int32_t, Support::AutoPtr<Support::AttributeData>>& Properties() {
    static const auto* properties = [] {
        auto* map = new std::map<int32_t, Support::AutoPtr<Support::AttributeData>>();
        for (int32_t key : {65, 67, 77, 79, 82}) {
            (*map)[key] = Support::AttributeData::MakeNewUInt32(0);
        }
        for (int32_t key : {66, 68, 69, 70, 71, 72, 73, 75, 78, 81, 83, 84, 85}) {
            (*map)[key] = Support::AttributeData::MakeNewUInt16(0);
        }
        (*map)[76] = Support::AttributeData::MakeNewUInt16(128);
        (*map)[62] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(u""));
        (*map)[80] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N"));
        return map;
    }();
    return *properties;
}

// A statement arrives as the engine gets it, wide text; its conversion is part of the parse.
void Parse(benchmark::State& state, const char* sql) {
    const Support::orvex_wstring text(sql);
    const SQLEngine::PSLimitChecker::PropertyLookup lookup =
        [](int32_t key) -> const Support::AttributeData& { return *Properties().at(key); };
    for (auto _ : state) {
        SQLEngine::PSLimitChecker checker(lookup, true, false);
        SQLEngine::PSParseTreeBuilder builder(&checker, text);
        Support::AutoPtr<SQLEngine::PSRootParseNode> tree = builder.Parse();
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::char_traits<char>::length(sql)));
}

sqlite3* Database() {
    static sqlite3* database = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db,
                     "CREATE TABLE t (id, a, b, c, d, ts, name);"
                     "CREATE TABLE u (id, tid, b);"
                     "CREATE TABLE v (id, uid, c);"
                     "CREATE TABLE w (id, vid, d);"
                     "CREATE TABLE x (a, b, c);",
                     nullptr, nullptr, nullptr);
        return db;
    }();
    return database;
}

void SQLitePrepare(benchmark::State& state, const char* sql) {
    sqlite3* db = Database();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_finalize(statement);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::char_traits<char>::length(sql)));
}

const bool kRegistered = [] {
    for (const Statement& s : kStatements) {
        benchmark::RegisterBenchmark((std::string("Parse/") + s.name).c_str(), Parse, s.sql)
            ->Apply(OrvexBench::FixedIterations);
        if (s.sqlite) {
            benchmark::RegisterBenchmark((std::string("SQLitePrepare/") + s.name).c_str(), SQLitePrepare,
                                         s.sql)
                ->Apply(OrvexBench::FixedIterations);
        }
    }
    return true;
}();

}  // namespace
