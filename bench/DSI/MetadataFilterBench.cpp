// A catalog result testing every row against its filters: the source writes the row's name into the
// filter's cell and the filter answers, beside the bare LIKE matcher on the same names in UTF-8, so one
// run gives the ratio.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "../FixedIterations.h"
#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIMetadataFilter.h"
#include "DSI/IDMetadataFilter.h"
#include "DSI/MatchLikePattern.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/PVMetadataFilter.h"
#include "Support/orvex_wstring.h"

namespace {

using Orvex::Support::orvex_wstring;

// Table names such as a large schema holds: a few prefixes and a number, fixed seed.
std::vector<std::string> TableNames(size_t in_count) {
    static const char* const kPrefixes[] = {"ORDERS_", "ORDER_LINES_", "CUSTOMERS_", "fact_sales_", "dim_"};
    std::mt19937 random(42);
    std::vector<std::string> names;
    for (size_t i = 0; i < in_count; ++i) {
        names.push_back(kPrefixes[random() % 5] + std::to_string(random() % 100000));
    }
    return names;
}

void RunFilter(benchmark::State& state, Orvex::DSI::DSIMetadataFilter& io_filter) {
    std::vector<orvex_wstring> names;
    for (const std::string& name : TableNames(static_cast<size_t>(state.range(0)))) {
        names.emplace_back(name);
    }
    for (auto _ : state) {
        size_t matches = 0;
        for (const orvex_wstring& name : names) {
            // What a metadata source does for the row, then the test.
            Orvex::DSI::CopyWideStringToSqlData(&name, io_filter.GetSqlData(), 0, -1);
            matches += io_filter.Matches() ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

void PatternFilter(benchmark::State& state) {
    Orvex::DSI::PVMetadataFilter filter(orvex_wstring(u"ORDER%\\_1%"), orvex_wstring(u"\\"),
                                        Orvex::DSI::DSI_TABLE_NAME, true);
    RunFilter(state, filter);
}

void IdentifierFilter(benchmark::State& state) {
    Orvex::DSI::IDMetadataFilter filter(orvex_wstring(u"orders_4242"), orvex_wstring(u"\""),
                                        Orvex::DSI::DSI_TABLE_NAME, true);
    RunFilter(state, filter);
}

void BareLikeMatch(benchmark::State& state) {
    const std::vector<std::string> names = TableNames(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        size_t matches = 0;
        for (const std::string& name : names) {
            matches += Orvex::DSI::MatchLikePattern(name.c_str(), "ORDER%\\_1%", "\\") ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * names.size()));
}

}  // namespace

BENCHMARK(PatternFilter)->Arg(10000)->Apply(OrvexBench::FixedIterations);
BENCHMARK(IdentifierFilter)->Arg(10000)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BareLikeMatch)->Arg(10000)->Apply(OrvexBench::FixedIterations);
