// Evaluating a comparison node per row: INTEGER, DOUBLE and VARCHAR (binary collation) nodes from the
// comparison factory over two columns of values, each beside a plain loop comparing the same values.
// The plain loop reads the same values straight from arrays, so the difference is the per-row price of
// the tree: two virtual retrievals into cells, the NULL tests and, for text, trimming and the collator.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex;

constexpr size_t kComparisonBenchRows = 4096;

// One column of values served row after row, wrapping at the end; nothing is allocated per row.
class ComparisonBenchColumn : public SQLEngine::ETValueExpr {
public:
    explicit ComparisonBenchColumn(std::vector<std::string> cells) : m_cells(std::move(cells)) {}

    void Accept(SQLEngine::ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    SQLEngine::ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ComparisonBenchColumn"; }
    void Open() override {}
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool RetrieveData(SQLEngine::ETDataRequest& request) override {
        const std::string& cell = m_cells[m_next];
        if (++m_next == m_cells.size()) {
            m_next = 0;
        }
        Support::SqlData* data = request.GetSqlData();
        data->SetLength(static_cast<uint32_t>(cell.size()));
        std::memcpy(data->GetBuffer(), cell.data(), cell.size());
        return false;
    }

private:
    std::vector<std::string> m_cells;
    size_t m_next = 0;
};

template <class T>
std::vector<std::string> ComparisonBenchCells(const std::vector<T>& values) {
    std::vector<std::string> cells;
    for (const T& value : values) {
        cells.emplace_back(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    return cells;
}

std::vector<std::string> ComparisonBenchTexts(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> texts;
    for (size_t i = 0; i < kComparisonBenchRows; ++i) {
        // A shared prefix makes the collator read past the first bytes, as names and codes do.
        texts.push_back("customer-" + std::to_string(random() % 1000) + "  ");
    }
    return texts;
}

template <class T>
std::vector<T> ComparisonBenchNumbers(uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<T> values;
    for (size_t i = 0; i < kComparisonBenchRows; ++i) {
        values.push_back(static_cast<T>(random() % 1000));
    }
    return values;
}

void RunComparisonNode(benchmark::State& state, int16_t sqlType, std::vector<std::string> left,
                       std::vector<std::string> right) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
    type->SetEncoding(Support::ENC_UTF8);
    DSI::DSICollation collation;
    SQLEngine::DSIExtFunctorFactory functors;
    SQLEngine::DSIExtCollatorFactory collators;
    Support::AutoPtr<SQLEngine::ETComparison> node = SQLEngine::ETComparisonFactory::MakeNewComparison(
        4, type.get(), &collation,
        Support::SharedPtr<SQLEngine::ETValueExpr>(new ComparisonBenchColumn(left)),
        Support::SharedPtr<SQLEngine::ETValueExpr>(new ComparisonBenchColumn(right)), &functors, &collators,
        false);
    int64_t matches = 0;
    for (auto _ : state) {
        matches += node->Evaluate() == SQLEngine::ET_TRUE;
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations());
}

void BM_ComparisonNodeInteger(benchmark::State& state) {
    RunComparisonNode(state, 4, ComparisonBenchCells(ComparisonBenchNumbers<int32_t>(1)),
                      ComparisonBenchCells(ComparisonBenchNumbers<int32_t>(2)));
}

void BM_ComparisonNodeDouble(benchmark::State& state) {
    RunComparisonNode(state, 8, ComparisonBenchCells(ComparisonBenchNumbers<double>(1)),
                      ComparisonBenchCells(ComparisonBenchNumbers<double>(2)));
}

void BM_ComparisonNodeVarchar(benchmark::State& state) {
    RunComparisonNode(state, 12, ComparisonBenchTexts(1), ComparisonBenchTexts(2));
}

template <class T>
void RunPlainLoop(benchmark::State& state, const std::vector<T>& left, const std::vector<T>& right) {
    size_t next = 0;
    int64_t matches = 0;
    for (auto _ : state) {
        matches += left[next] < right[next];
        if (++next == left.size()) {
            next = 0;
        }
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations());
}

void BM_ComparisonPlainInteger(benchmark::State& state) {
    RunPlainLoop(state, ComparisonBenchNumbers<int32_t>(1), ComparisonBenchNumbers<int32_t>(2));
}

void BM_ComparisonPlainDouble(benchmark::State& state) {
    RunPlainLoop(state, ComparisonBenchNumbers<double>(1), ComparisonBenchNumbers<double>(2));
}

void BM_ComparisonPlainVarchar(benchmark::State& state) {
    RunPlainLoop(state, ComparisonBenchTexts(1), ComparisonBenchTexts(2));
}

BENCHMARK(BM_ComparisonNodeInteger)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_ComparisonPlainInteger)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_ComparisonNodeDouble)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_ComparisonPlainDouble)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_ComparisonNodeVarchar)->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_ComparisonPlainVarchar)->Apply(OrvexBench::FixedIterations);

}  // namespace
