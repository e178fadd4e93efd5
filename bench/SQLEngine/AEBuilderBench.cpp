// Preparing a statement: the parse alone beside the parse with the build of its algebra tree, over the
// parser benchmark's statements against in-memory tables, and SELECT * over a 5,000-column table beside
// the parse of the same statement with its 5,000 column names written out.
// The aim is a build that costs no more than the parse, so the pair stays within twice the parse.
#include <cstdint>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"
#include "bench/FixedIterations.h"
#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace {

using namespace Orvex;
namespace DT = DSI::Testing;

struct BuilderBenchStatement {
    const char* name;
    const char* sql;
};

// The parser benchmark's statements, LIMIT and escapes included; two operands are retyped so that the
// statements are valid over these tables.
constexpr BuilderBenchStatement kBuilderBenchStatements[] = {
    {"SimpleSelect", "SELECT a FROM t"},
    {"WhereKey", "SELECT * FROM t WHERE id = 42"},
    {"WhereOrder", "SELECT a, b, c FROM t WHERE a = 1 AND b <> 'x' ORDER BY c DESC"},
    {"GroupHaving", "SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(*) > 1"},
    {"InList", "SELECT a FROM t WHERE a IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10)"},
    {"Predicates", "SELECT a FROM t WHERE b LIKE 'ab%' AND c BETWEEN 1 AND 10 AND d IS NOT NULL"},
    {"Join2", "SELECT t.a, u.b FROM t JOIN u ON t.id = u.tid"},
    {"OuterJoin3",
     "SELECT t.a, u.b, v.c FROM t LEFT OUTER JOIN u ON t.id = u.tid LEFT OUTER JOIN v ON u.id = v.uid"},
    {"Join4Subquery",
     "SELECT t.a, u.b, v.c, w.d FROM t JOIN u ON t.id = u.tid JOIN v ON u.id = v.uid JOIN w ON v.id = w.vid "
     "WHERE t.a IN (SELECT a FROM x WHERE x.b > 10) ORDER BY t.a"},
    {"Exists", "SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.tid = t.id)"},
    {"Case", "SELECT CASE WHEN a > 0 THEN 'p' WHEN a < 0 THEN 'n' ELSE 'z' END FROM t"},
    {"UnionAll", "SELECT a FROM t UNION ALL SELECT tid FROM u"},
    {"Insert", "INSERT INTO t (a, b, c) VALUES (?, ?, ?)"},
    {"Update", "UPDATE t SET a = a + 1, b = 'x' WHERE id = ?"},
    {"Delete", "DELETE FROM t WHERE a < 10"},
    {"Functions", "SELECT COALESCE(a, c, 0), NULLIF(c, 0), CAST(d AS VARCHAR) FROM t"},
    {"OrderLimit", "SELECT a FROM t ORDER BY a LIMIT 10"},
    {"CreateTable", "CREATE TABLE z (a INTEGER NOT NULL, b VARCHAR(20), PRIMARY KEY (a))"},
    {"FnEscapes", "SELECT {fn UCASE(name)}, {fn CONCAT(a, b)} FROM t WHERE d > {d '2001-01-01'}"},
    {"TimestampEscape", "SELECT a FROM t WHERE ts >= {ts '2001-01-01 00:00:00'} ORDER BY a LIMIT 10"},
    {"OuterJoinEscape", "SELECT t.a FROM {oj t LEFT OUTER JOIN u ON t.id = u.tid}"},
    {"Join4Escapes",
     "SELECT t.a, {fn LCASE(u.b)}, v.c, SUM(w.d) FROM t INNER JOIN u ON t.id = u.tid INNER JOIN v ON "
     "u.id = v.uid LEFT OUTER JOIN w ON v.id = w.vid WHERE t.d > {d '2020-01-01'} AND u.b IN (SELECT b "
     "FROM x WHERE x.c = 'y') GROUP BY t.a, u.b, v.c ORDER BY 4 DESC LIMIT 100"},
};

struct BuilderBenchColumn {
    const char16_t* name;
    int16_t sqlType;
};

void AddBenchTable(SQLEngine::Testing::TestDataEngine& engine, const char16_t* name,
                   std::initializer_list<BuilderBenchColumn> columns) {
    Support::AutoPtr<DSI::DSIResultSetColumns> set(new DSI::DSIResultSetColumns());
    for (const BuilderBenchColumn& column : columns) {
        set->AddColumn(DT::MakeColumn(column.sqlType, column.name));
    }
    engine.AddTable(Support::SharedPtr<SQLEngine::DSIExtResultSet>(
        new SQLEngine::Testing::TestTable(u"db", u"", name, std::move(set))));
}

// The engine of every run: the parser benchmark's tables, and a table of 5,000 integer columns.
SQLEngine::Testing::TestEngine& BenchEngine() {
    static SQLEngine::Testing::TestEngine* engine = [] {
        auto* made = new SQLEngine::Testing::TestEngine();
        made->Set(10, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u".")));
        // CREATE TABLE with constraints, CREATE INDEX and DROP TABLE are supported.
        made->Set(34, Support::AttributeData::MakeNewUInt32(0x1001));
        made->Set(44, Support::AttributeData::MakeNewUInt32(0x3));
        made->Set(52, Support::AttributeData::MakeNewUInt32(0x1));
        made->Engine().m_onStatements = [](Support::AutoPtr<SQLEngine::AEStatements>) {};
        made->Engine().m_recording = false;
        SQLEngine::Testing::TestDataEngine& data = made->Engine();
        AddBenchTable(data, u"t",
                      {{u"id", DT::kInteger},
                       {u"a", DT::kInteger},
                       {u"b", DT::kVarChar},
                       {u"c", DT::kInteger},
                       {u"d", DT::kTypeDate},
                       {u"ts", DT::kTypeTimestamp},
                       {u"name", DT::kVarChar}});
        AddBenchTable(data, u"u", {{u"id", DT::kInteger}, {u"tid", DT::kInteger}, {u"b", DT::kVarChar}});
        AddBenchTable(data, u"v", {{u"id", DT::kInteger}, {u"uid", DT::kInteger}, {u"c", DT::kInteger}});
        AddBenchTable(data, u"w", {{u"id", DT::kInteger}, {u"vid", DT::kInteger}, {u"d", DT::kInteger}});
        AddBenchTable(data, u"x", {{u"a", DT::kInteger}, {u"b", DT::kInteger}, {u"c", DT::kVarChar}});
        Support::AutoPtr<DSI::DSIResultSetColumns> wide(new DSI::DSIResultSetColumns());
        for (int i = 0; i < 5000; ++i) {
            const std::string name = "c" + std::to_string(i);
            wide->AddColumn(DT::MakeColumn(DT::kInteger, std::u16string(name.begin(), name.end()).c_str()));
        }
        data.AddTable(Support::SharedPtr<SQLEngine::DSIExtResultSet>(
            new SQLEngine::Testing::TestTable(u"db", u"", u"wide", std::move(wide))));
        return made;
    }();
    return *engine;
}

void ParseOnly(benchmark::State& state, const char* sql) {
    const Support::orvex_wstring text(sql);
    DSI::IConnection* connection = &BenchEngine().Connection();
    for (auto _ : state) {
        Support::AutoPtr<SQLEngine::PSRootParseNode> tree =
            SQLEngine::DSIExtSqlDataEngine::ParseStatement(connection, text, false);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations());
}

// What Prepare does up to the executor: parse, a fresh statement context, and the build.
void ParseAndBuild(benchmark::State& state, const char* sql) {
    const Support::orvex_wstring text(sql);
    SQLEngine::Testing::TestDataEngine& engine = BenchEngine().Engine();
    try {
        engine.Prepare(text);
    } catch (const Support::ErrorException& e) {
        static std::string reason;
        reason =
            "the statement does not build: " + e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Prepare(text).get());
    }
    state.SetItemsProcessed(state.iterations());
}

const bool kBuilderBenchRegistered = [] {
    static const char* kWideSelect = "SELECT * FROM wide";
    for (const BuilderBenchStatement& s : kBuilderBenchStatements) {
        benchmark::RegisterBenchmark((std::string("Parse/") + s.name).c_str(), ParseOnly, s.sql)
            ->Apply(OrvexBench::FixedIterations);
        benchmark::RegisterBenchmark((std::string("ParseAndBuild/") + s.name).c_str(), ParseAndBuild, s.sql)
            ->Apply(OrvexBench::FixedIterations);
    }
    benchmark::RegisterBenchmark("Parse/SelectStarWide", ParseOnly, kWideSelect)
        ->Apply(OrvexBench::FixedIterations);
    // The star's expansion set beside the parse of the select list it stands for.
    static const std::string kWideSelectList = [] {
        std::string sql = "SELECT c0";
        for (int i = 1; i < 5000; ++i) {
            sql += ", c" + std::to_string(i);
        }
        return sql + " FROM wide";
    }();
    benchmark::RegisterBenchmark("Parse/SelectListWide", ParseOnly, kWideSelectList.c_str())
        ->Apply(OrvexBench::FixedIterations);
    benchmark::RegisterBenchmark("ParseAndBuild/SelectStarWide", ParseAndBuild, kWideSelect)
        ->Apply(OrvexBench::FixedIterations);
    return true;
}();

}  // namespace
