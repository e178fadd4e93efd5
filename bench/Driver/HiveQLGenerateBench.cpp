// HiveQL generation: the parser benchmark's statements, built once into algebra trees and written as
// HiveQL per iteration, beside parsing the same text (the aim: generation within the parse time); and
// one INSERT ... VALUES written for 10,000 parameter sets, beside formatting the same values with
// std::to_chars into one reserved string (the aim: within three times that).
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlext.h>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/SQLizer/SOSQLizer.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/orvex_wstring.h"
#include "bench/FixedIterations.h"
#include "bench/SQLEngine/ParseBenchStatements.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace {

using namespace Orvex;
using SQLEngine::Testing::BuilderEngine;

constexpr int kInsertSets = 10000;

// The parser benchmark's tables, typed as its statements use them (u.b must match t.a for the UNION). The
// generator cannot write two of the statements: CREATE TABLE stays with the SQL engine, and the
// builders refuse the COALESCE over an INTEGER and a VARCHAR; both report so instead of a time.
BuilderEngine& GenerateBenchEngine() {
    static BuilderEngine* engine = [] {
        namespace C = DSI::Testing;
        auto* made = new BuilderEngine();
        made->AddTable(u"t", {{u"id", C::kInteger},
                              {u"a", C::kInteger},
                              {u"b", C::kVarChar},
                              {u"c", C::kInteger},
                              {u"d", C::kInteger},
                              {u"ts", C::kTypeTimestamp},
                              {u"name", C::kVarChar}});
        made->AddTable(u"u", {{u"id", C::kInteger}, {u"tid", C::kInteger}, {u"b", C::kInteger}});
        made->AddTable(u"v", {{u"id", C::kInteger}, {u"uid", C::kInteger}, {u"c", C::kInteger}});
        made->AddTable(u"w", {{u"id", C::kInteger}, {u"vid", C::kInteger}, {u"d", C::kInteger}});
        made->AddTable(u"x", {{u"a", C::kInteger}, {u"b", C::kInteger}, {u"c", C::kVarChar}});
        made->AddTable(u"ins", {{u"a", C::kInteger}, {u"b", C::kBigInt}, {u"c", C::kDouble}});
        return made;
    }();
    return *engine;
}

const SparkODBC::SOConnectionSettings& GenerateBenchSettings() {
    static const SparkODBC::SOConnectionSettings* settings = [] {
        auto* made = new SparkODBC::SOConnectionSettings();
        made->m_hiveMajorVersion = 1;
        made->m_hiveMinorVersion = 2;
        made->m_capabilityLevel = 4;
        return made;
    }();
    return *settings;
}

// The statement's tree is built, and the text parsed again for the generator, before timing starts, as
// the data engine does when it prepares; each iteration writes the tree again.
std::unique_ptr<SparkODBC::SOSQLizer> MakeBenchSQLizer(const char* sql) {
    SQLEngine::AEStatement* statement = GenerateBenchEngine().Prepare(sql);
    Support::AutoPtr<SQLEngine::PSRootParseNode> parseTree = SQLEngine::DSIExtSqlDataEngine::ParseStatement(
        &GenerateBenchEngine().Test().Connection(), Support::orvex_wstring(sql), false);
    return std::make_unique<SparkODBC::SOSQLizer>(statement, std::move(parseTree), nullptr, nullptr,
                                                  &GenerateBenchSettings(), std::string());
}

void Generate(benchmark::State& state, const char* sql) {
    std::unique_ptr<SparkODBC::SOSQLizer> sqlizer;
    try {
        sqlizer = MakeBenchSQLizer(sql);
        std::string probe;
        sqlizer->Generate(probe);
    } catch (...) {
        state.SkipWithError("the generator does not write this statement");
        return;
    }
    std::string text;
    for (auto _ : state) {
        sqlizer->Generate(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Parse(benchmark::State& state, const char* sql) {
    const Support::orvex_wstring text(sql);
    DSI::IConnection* connection = &GenerateBenchEngine().Test().Connection();
    for (auto _ : state) {
        Support::AutoPtr<SQLEngine::PSRootParseNode> tree =
            SQLEngine::DSIExtSqlDataEngine::ParseStatement(connection, text, false);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations());
}

std::vector<std::vector<SparkODBC::Testing::SQLizerTestParameter>> InsertBenchSets() {
    using P = SparkODBC::Testing::SQLizerTestParameter;
    std::vector<std::vector<P>> sets;
    sets.reserve(kInsertSets);
    for (int32_t i = 0; i < kInsertSets; ++i) {
        sets.push_back({P::Value<int32_t>(SQL_INTEGER, i - kInsertSets / 2),
                        P::Value<int64_t>(SQL_BIGINT, int64_t{i} * 1000003 - 7),
                        P::Value<double>(SQL_DOUBLE, i / 7.0)});
    }
    return sets;
}

void InsertValues(benchmark::State& state) {
    std::unique_ptr<SparkODBC::SOSQLizer> sqlizer =
        MakeBenchSQLizer("INSERT INTO ins (a, b, c) VALUES (?, ?, ?)");
    auto sets = InsertBenchSets();
    SparkODBC::Testing::SQLizerTestParameterSets iterator(sets);
    std::string text;
    for (auto _ : state) {
        iterator.Rewind();
        text.clear();
        sqlizer->GenerateInsertValues(&iterator, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kInsertSets);
}

// The least work that writes the same values: the numbers in a row's order, into one reserved string.
void InsertValuesToChars(benchmark::State& state) {
    std::vector<int32_t> a;
    std::vector<int64_t> b;
    std::vector<double> c;
    for (int32_t i = 0; i < kInsertSets; ++i) {
        a.push_back(i - kInsertSets / 2);
        b.push_back(int64_t{i} * 1000003 - 7);
        c.push_back(i / 7.0);
    }
    std::string text;
    for (auto _ : state) {
        text.clear();
        text.reserve(static_cast<size_t>(kInsertSets) * 64);
        char digits[32];
        for (size_t i = 0; i < a.size(); ++i) {
            text += i == 0 ? "(" : ", (";
            text.append(digits, std::to_chars(digits, digits + sizeof(digits), a[i]).ptr);
            text += ", ";
            text.append(digits, std::to_chars(digits, digits + sizeof(digits), b[i]).ptr);
            text += ", ";
            text.append(digits, std::to_chars(digits, digits + sizeof(digits), c[i]).ptr);
            text += ')';
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kInsertSets);
}

const bool kGenerateBenchRegistered = [] {
    for (const OrvexBench::ParseBenchStatement& s : OrvexBench::kParseBenchStatements) {
        benchmark::RegisterBenchmark((std::string("Generate/") + s.name).c_str(), Generate, s.sql)
            ->Apply(OrvexBench::FixedIterations);
        benchmark::RegisterBenchmark((std::string("Parse/") + s.name).c_str(), Parse, s.sql)
            ->Apply(OrvexBench::FixedIterations);
    }
    benchmark::RegisterBenchmark("InsertValues/10000", InsertValues)->Apply(OrvexBench::FixedIterations);
    benchmark::RegisterBenchmark("InsertValuesToChars/10000", InsertValuesToChars)
        ->Apply(OrvexBench::FixedIterations);
    return true;
}();

}  // namespace
