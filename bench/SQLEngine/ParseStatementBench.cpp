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
#include "bench/SQLEngine/ParseBenchStatements.h"

namespace {

using namespace Orvex;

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
    for (const OrvexBench::ParseBenchStatement& s : OrvexBench::kParseBenchStatements) {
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
