// Sorting SQLColumns-shaped rows (three wide names, a column name, an ordinal and a type) through the
// sorted result set that catalog functions use, in memory and with a budget small enough to force the
// merge through swap files, beside std::sort of the same rows held in a vector.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"
#include "bench/SQLEngine/BenchColumn.h"

namespace {

using namespace Orvex;

constexpr int64_t kRows = 200000;
constexpr int16_t kWVarChar = -9;
constexpr int16_t kInteger = 4;
constexpr int16_t kSmallInt = 5;

struct ColumnRow {
    std::u16string catalog;
    std::u16string schema;
    std::u16string table;
    std::u16string column;
    int32_t ordinal;
    int16_t type;
};

// The catalog's key order: catalog, schema, table, ordinal; names compare by code unit.
bool KeyLess(const ColumnRow& left, const ColumnRow& right) {
    if (int c = left.catalog.compare(right.catalog)) {
        return c < 0;
    }
    if (int c = left.schema.compare(right.schema)) {
        return c < 0;
    }
    if (int c = left.table.compare(right.table)) {
        return c < 0;
    }
    return left.ordinal < right.ordinal;
}

std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

const std::vector<ColumnRow>& Rows() {
    static const std::vector<ColumnRow> rows = [] {
        std::vector<ColumnRow> made;
        made.reserve(kRows);
        for (int64_t i = 0; i < kRows; ++i) {
            const int64_t table = i / 20;
            made.push_back({u"spark", Wide("schema_" + std::to_string(table % 37)),
                            Wide("table_" + std::to_string(table * 7919 % 10007)),
                            Wide("column_" + std::to_string(i % 20)), static_cast<int32_t>(i % 20 + 1),
                            static_cast<int16_t>(i % 9)});
        }
        std::shuffle(made.begin(), made.end(), std::mt19937(42));
        return made;
    }();
    return rows;
}

// Hands out the rows forward, as a metadata source's result would.
class RowSource : public DSI::IResult {
public:
    RowSource() : m_columns(new DSI::DSIResultSetColumns()) {
        m_columns->AddColumn(OrvexBench::BenchColumn(kWVarChar, u"TABLE_CAT", 128));
        m_columns->AddColumn(OrvexBench::BenchColumn(kWVarChar, u"TABLE_SCHEM", 128));
        m_columns->AddColumn(OrvexBench::BenchColumn(kWVarChar, u"TABLE_NAME", 128));
        m_columns->AddColumn(OrvexBench::BenchColumn(kWVarChar, u"COLUMN_NAME", 128));
        m_columns->AddColumn(OrvexBench::BenchColumn(kInteger, u"ORDINAL_POSITION", 0));
        m_columns->AddColumn(OrvexBench::BenchColumn(kSmallInt, u"DATA_TYPE", 0));
    }

    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    bool RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t, int64_t) override {
        const ColumnRow& row = Rows()[static_cast<size_t>(m_row)];
        switch (column) {
        case 0:
            return Text(row.catalog, io_data);
        case 1:
            return Text(row.schema, io_data);
        case 2:
            return Text(row.table, io_data);
        case 3:
            return Text(row.column, io_data);
        case 4:
            *static_cast<int32_t*>(io_data->GetBuffer()) = row.ordinal;
            return false;
        default:
            *static_cast<int16_t*>(io_data->GetBuffer()) = row.type;
            return false;
        }
    }
    bool MarkCell(uint16_t) override { return false; }
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override { return false; }
    int64_t GetRowCount() override { return -1; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(uint32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(uint32_t, int64_t) override { return ++m_row < kRows; }

private:
    static bool Text(const std::u16string& text, Support::SqlData* io_data) {
        const uint32_t bytes = static_cast<uint32_t>(text.size() * sizeof(char16_t));
        io_data->SetLength(bytes);
        std::copy(text.begin(), text.end(), static_cast<char16_t*>(io_data->GetBuffer()));
        return false;
    }

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    int64_t m_row = -1;
};

void SortThroughResultSet(benchmark::State& state, uint16_t strategy, uint64_t budget) {
    Support::OrvexSettingReader::Initialize(u"Orvex", u"Driver");
    Rows();
    for (auto _ : state) {
        DSI::MemoryManager::SetInstance(
            Support::AutoPtr<DSI::MemoryManager>(new DSI::MemoryManager(strategy, budget, 100)));
        {
            Support::AutoPtr<DSI::IResult> source(new RowSource());
            SQLEngine::DSIExtSortedResultSet sorted(source, {{0, 1}, {1, 1}, {2, 1}, {4, 1}}, nullptr, 0);
            int64_t rows = 0;
            while (sorted.Move(DSI::FETCH_NEXT, 1)) {
                ++rows;
            }
            benchmark::DoNotOptimize(rows);
        }
        DSI::MemoryManager::SetInstance(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    Support::OrvexSettingReader::Destroy();
}

// Uncapped under the default 1 GiB budget: every block stays resident.
void BM_SortedResultSetInMemory(benchmark::State& state) {
    SortThroughResultSet(state, DSI::MEMORY_STRATEGY_SWAP_UNCAPPED, 0);
}
BENCHMARK(BM_SortedResultSetInMemory)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

// Room for a dozen 1 MiB blocks, so most of the table lives in swap files during every pass.
void BM_SortedResultSetSwapping(benchmark::State& state) {
    SortThroughResultSet(state, DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (1048576 + 48));
}
BENCHMARK(BM_SortedResultSetSwapping)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

// The baseline: copy the same rows into a vector and std::sort them.
void BM_StdSortOfRowVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<ColumnRow> rows = Rows();
        std::sort(rows.begin(), rows.end(), KeyLess);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StdSortOfRowVector)->Unit(benchmark::kMillisecond)->Apply(OrvexBench::FixedIterations);

}  // namespace
