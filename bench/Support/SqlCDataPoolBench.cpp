// Taking an application-side value from the pool and giving it back, per bound column and call,
// against a bare locked free list of plain objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/SqlCDataPool.h"

namespace {

using namespace Orvex::Support;

void BM_SqlCDataPoolGetReturn(benchmark::State& state) {
    SqlCDataPool pool;
    for (auto _ : state) {
        AutoPtr<SqlCData> value = pool.Get(SQL_C_CHAR);
        benchmark::DoNotOptimize(value.get());
        pool.Return(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqlCDataPoolGetReturn)->Threads(1)->Threads(4);

void BM_BareLockedFreeList(benchmark::State& state) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<int64_t[]>> list;
    for (auto _ : state) {
        std::unique_ptr<int64_t[]> value;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!list.empty()) {
                value = std::move(list.back());
                list.pop_back();
            }
        }
        if (!value) {
            value.reset(new int64_t[8]());
        }
        benchmark::DoNotOptimize(value.get());
        std::lock_guard<std::mutex> lock(mutex);
        list.push_back(std::move(value));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareLockedFreeList)->Threads(1)->Threads(4);

}  // namespace
