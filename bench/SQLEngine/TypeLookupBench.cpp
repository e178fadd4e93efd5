// The result-type lookup over every operation kind and every pair of the 36 table types, beside a
// plain index into the same cells (read once into an array), so one run gives the cost of the code
// mapping, unsigned widening and range checks around the read.
#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "bench/FixedIterations.h"

namespace {

using Orvex::SQLEngine::AESqlTypesLookupTable;

constexpr int16_t kCodes[] = {1,   12,  -1,  -7,  -6,  5,   4,   -5,  6,   7,   3,   2,
                              93,  -8,  -9,  -10, -2,  -3,  -4,  8,   91,  92,  103, 108,
                              109, 110, 104, 111, 112, 105, 113, 102, 106, 101, 107, -11};
constexpr int32_t kTypes = AESqlTypesLookupTable::kTypeCount;
constexpr int32_t kKinds = AESqlTypesLookupTable::kKindCount;

struct Pair {
    int32_t kind;
    int16_t left;
    int16_t right;
};

// Only compatible pairs: an incompatible one throws, which would measure the exception instead.
const std::vector<Pair>& CompatiblePairs() {
    static const std::vector<Pair> pairs = [] {
        std::vector<Pair> out;
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            for (int16_t left : kCodes) {
                for (int16_t right : kCodes) {
                    try {
                        AESqlTypesLookupTable::GetResultTypeForTypes(kind, left, false, right, false);
                        out.push_back({kind, left, right});
                    } catch (const Orvex::SQLEngine::SESqlErrorException&) {
                    }
                }
            }
        }
        return out;
    }();
    return pairs;
}

void BM_GetResultTypeForTypes(benchmark::State& state) {
    const std::vector<Pair>& pairs = CompatiblePairs();
    for (auto _ : state) {
        for (const Pair& p : pairs) {
            benchmark::DoNotOptimize(
                AESqlTypesLookupTable::GetResultTypeForTypes(p.kind, p.left, false, p.right, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
BENCHMARK(BM_GetResultTypeForTypes)->Apply(OrvexBench::FixedIterations);

// Baseline: the same cells in a plain three-dimensional array, indexed by kind and the two type
// positions.
void BM_PlainArrayIndex(benchmark::State& state) {
    const std::vector<Pair>& pairs = CompatiblePairs();
    static int16_t cells[kKinds][kTypes][kTypes];
    struct Index {
        int32_t kind;
        int32_t left;
        int32_t right;
    };
    std::vector<Index> indexes;
    for (const Pair& p : pairs) {
        const Index index{p.kind, AESqlTypesLookupTable::GetTypeIndex(p.left),
                          AESqlTypesLookupTable::GetTypeIndex(p.right)};
        cells[index.kind][index.left][index.right] =
            AESqlTypesLookupTable::GetResultTypeForTypes(p.kind, p.left, false, p.right, false);
        indexes.push_back(index);
    }
    for (auto _ : state) {
        for (const Index& i : indexes) {
            // Widened, so that the cell is read: handed over in place, only its address was computed.
            benchmark::DoNotOptimize(static_cast<int32_t>(cells[i.kind][i.left][i.right]));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(indexes.size()));
}
BENCHMARK(BM_PlainArrayIndex)->Apply(OrvexBench::FixedIterations);

}  // namespace
