// A nested-loop inner join drained to its end: two row sources of INTEGER keys held in arrays, joined
// on key equality through the comparison factory's node over column references, beside a plain nested
// loop over the same arrays. The difference is the tree's price per pair of rows: the inner input's
// move, two column retrievals into cells and the comparison node, plus the cancel check.
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex;

// One INTEGER column over an array; Reset rewinds, nothing is allocated per row.
class JoinBenchRows : public SQLEngine::ETRelationalExpr {
public:
    explicit JoinBenchRows(std::vector<int32_t> keys) : m_keys(std::move(keys)) {}

    void Accept(SQLEngine::ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    SQLEngine::ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"JoinBenchRows"; }
    void Open(int32_t) override { m_next = 0; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Reset() override { m_next = 0; }
    uint16_t GetColumnCount() override { return 1; }
    int64_t GetRowCount() override { return static_cast<int64_t>(m_keys.size()); }
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(uint16_t, SQLEngine::ETDataRequest& request) override {
        std::memcpy(request.GetSqlData()->GetBuffer(), &m_keys[m_next - 1], sizeof(int32_t));
        return false;
    }
    uint16_t GetBookmarkSize() override { return 0; }
    void GetBookmark(void*) override {}
    bool GotoBookmark(const void*) override { return false; }

protected:
    bool DoMove(SQLEngine::ETMoveRequest&) override {
        if (m_next == m_keys.size()) {
            return false;
        }
        ++m_next;
        return true;
    }

private:
    std::vector<int32_t> m_keys;
    size_t m_next = 0;
};

// Keys from a range a tenth of the row count, so each outer row matches about ten inner rows.
std::vector<int32_t> JoinBenchKeys(size_t rows, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int32_t> keys;
    for (size_t i = 0; i < rows; ++i) {
        keys.push_back(static_cast<int32_t>(random() % (rows / 10 + 1)));
    }
    return keys;
}

void BM_JoinNestedLoopNode(benchmark::State& state) {
    const auto rows = static_cast<size_t>(state.range(0));
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
    DSI::DSICollation collation;
    SQLEngine::DSIExtFunctorFactory functors;
    SQLEngine::DSIExtCollatorFactory collators;
    SQLEngine::SECancelFlag cancel{false};
    auto* left = new JoinBenchRows(JoinBenchKeys(rows, 1));
    auto* right = new JoinBenchRows(JoinBenchKeys(rows, 2));
    Support::AutoPtr<SQLEngine::ETComparison> condition = SQLEngine::ETComparisonFactory::MakeNewComparison(
        0, type.get(), &collation,
        Support::SharedPtr<SQLEngine::ETValueExpr>(new SQLEngine::ETColumnRef(left, 0)),
        Support::SharedPtr<SQLEngine::ETValueExpr>(new SQLEngine::ETColumnRef(right, 0)), &functors,
        &collators, false);
    SQLEngine::ETInnerJoin join(Support::AutoPtr<SQLEngine::ETRelationalExpr>(left),
                                Support::AutoPtr<SQLEngine::ETRelationalExpr>(right), std::move(condition),
                                &cancel);
    join.Open(0);
    SQLEngine::ETMoveRequest move;
    int64_t matches = 0;
    for (auto _ : state) {
        join.Reset();
        while (join.Move(move)) {
            ++matches;
        }
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows * rows));
}

void BM_JoinNestedLoopPlain(benchmark::State& state) {
    const auto rows = static_cast<size_t>(state.range(0));
    const std::vector<int32_t> left = JoinBenchKeys(rows, 1);
    const std::vector<int32_t> right = JoinBenchKeys(rows, 2);
    int64_t matches = 0;
    for (auto _ : state) {
        for (int32_t l : left) {
            for (int32_t r : right) {
                matches += l == r;
            }
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows * rows));
}

BENCHMARK(BM_JoinNestedLoopNode)->Arg(100)->Arg(1000)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_JoinNestedLoopPlain)->Arg(100)->Arg(1000)->Apply(OrvexBench::FixedIterations);

}  // namespace
