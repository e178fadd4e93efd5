// Update of the fixed-size aggregate families allocates nothing: counted by a replacement of the
// global allocation functions that counts only while a test asks it to.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMaxAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETMinAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarAggrFn.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace {

std::atomic<bool> g_countAllocations{false};
std::atomic<uint64_t> g_allocations{0};

void* CountedAllocate(std::size_t size) {
    if (g_countAllocations.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace Orvex::SQLEngine {
namespace {

using Support::TDWDaySecondInterval;
using Support::TDWExactNumericType;
namespace AggrSql = Testing::AggrSql;

constexpr int kRows = 10000;

// Updates over kRows rows whose values the operand holds ready, counting allocations.
uint64_t AllocationsOfUpdates(ETAggregateFn& aggregate, Testing::ScriptedOperand& operand,
                              const std::vector<Testing::Cell>& values) {
    aggregate.Reset();
    g_allocations = 0;
    g_countAllocations = true;
    for (int i = 0; i < kRows; ++i) {
        operand.SetCurrentRef(values[static_cast<std::size_t>(i) % values.size()]);
        aggregate.Update();
    }
    g_countAllocations = false;
    return g_allocations;
}

TEST(ETAggregateAllocation, FixedSizeUpdatesAllocateNothing) {
    Testing::Fixture integers(AggrSql::kInteger);
    const std::vector<Testing::Cell> integerValues = Testing::Cells<int>({1, -7, std::nullopt, 123456});
    Support::SqlTypeMetadata* integerType = integers.type.get();
    ETCountAggrFn count(integers.operand, integerType);
    ETMinAggrFn<int> min(integers.operand, integerType);
    ETMaxAggrFn<int> max(integers.operand, integerType);
    ETSumAggrFn<double, int> sum(integers.operand, integerType);
    ETAvgAggrFn<double, int> avg(integers.operand, integerType);
    ETVarAggrFn<double, int> var(integers.operand, integerType, false);
    for (ETAggregateFn* aggregate : std::vector<ETAggregateFn*>{&count, &min, &max, &sum, &avg, &var}) {
        EXPECT_EQ(AllocationsOfUpdates(*aggregate, *integers.operand, integerValues), 0u)
            << Testing::Utf8(aggregate->GetLogString());
    }

    Testing::Fixture decimals(AggrSql::kDecimal);
    const std::vector<Testing::Cell> decimalValues = Testing::Cells<TDWExactNumericType>(
        {TDWExactNumericType("12345.6789", true), TDWExactNumericType("-0.0001", true), std::nullopt});
    ETSumAggrFn<TDWExactNumericType, TDWExactNumericType> exactSum(decimals.operand, decimals.type.get());
    ETAvgAggrFn<TDWExactNumericType, TDWExactNumericType> exactAvg(decimals.operand, decimals.type.get());
    ETStdDevExactNumAggrFn exactStdDev(decimals.operand, decimals.type.get(), true);
    for (ETAggregateFn* aggregate : std::vector<ETAggregateFn*>{&exactSum, &exactAvg, &exactStdDev}) {
        EXPECT_EQ(AllocationsOfUpdates(*aggregate, *decimals.operand, decimalValues), 0u)
            << Testing::Utf8(aggregate->GetLogString());
    }

    Testing::Fixture intervals(AggrSql::kDayToSecond);
    intervals.type->SetPrecision(3);
    const std::vector<Testing::Cell> intervalValues = Testing::Cells<TDWDaySecondInterval>(
        {TDWDaySecondInterval(1u, 2u, 3u, 4u, 567u, false), std::nullopt});
    ETAvgIntervalSecondAggrFn<TDWDaySecondInterval, TDWDaySecondInterval> intervalAvg(intervals.operand,
                                                                                      intervals.type.get());
    EXPECT_EQ(AllocationsOfUpdates(intervalAvg, *intervals.operand, intervalValues), 0u);
}

}  // namespace
}  // namespace Orvex::SQLEngine
