// Appending rows of (INTEGER, DOUBLE, VARCHAR(20)) to a temporary table and reading them back through
// its cursor, in memory and with swapping forced by a cap of four resident blocks, beside the same
// rows copied into and read from a std::vector of structs, so one run gives the ratio.
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/TemporaryTable.h"
#include "DSI/TemporaryTable/TemporaryTableInfo.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"
#include "tests/DSI/TemporaryTable/CappedSwapAssistant.h"

namespace {

using namespace Orvex::DSI;
using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

constexpr int16_t kSqlInteger = 4;
constexpr int16_t kSqlDouble = 8;
constexpr int16_t kSqlVarChar = 12;
constexpr uint32_t kTextLength = 20;
constexpr uint64_t kBlockBytes = 65536;

struct SourceRow {
    int32_t number;
    double real;
    std::string text;
};

// The rows both stores receive: fixed seed, texts of 1 to 20 characters.
const std::vector<SourceRow>& SourceRows(size_t in_count) {
    static std::vector<SourceRow> rows;
    if (rows.size() != in_count) {
        std::mt19937 random(12);
        rows.resize(in_count);
        for (SourceRow& row : rows) {
            row.number = static_cast<int32_t>(random());
            row.real = static_cast<double>(random()) / 1024.0;
            row.text.assign(1 + random() % kTextLength, ' ');
            for (char& c : row.text) {
                c = static_cast<char>('a' + random() % 26);
            }
        }
    }
    return rows;
}

AutoPtr<IColumn> MakeColumn(int16_t in_sqlType, uint32_t in_length) {
    AutoPtr<Orvex::Support::SqlTypeMetadata> type =
        Orvex::Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0);
    AutoPtr<DSIColumnMetadata> record(new DSIColumnMetadata());
    if (in_length != 0) {
        type->SetLengthOrIntervalPrecision(in_length);
        record->m_length = in_length;
    }
    return AutoPtr<IColumn>(new DSIResultSetColumn(std::move(type), std::move(record)));
}

void UseSwapDirectory() {
    static const bool ready = [] {
        Orvex::Support::OrvexSettingReader::Initialize(u"Orvex", u"Driver");
        const char* temporary = std::getenv("TMPDIR");
        Orvex::Support::OrvexSettingReader::SetSwapFilePath(temporary != nullptr ? temporary : "/tmp");
        return true;
    }();
    (void)ready;
}

// in_residentCap 0: every block stays in memory; otherwise blocks beyond the cap go to a swap file.
void TemporaryTableRoundTrip(benchmark::State& state, uint64_t in_residentCap) {
    UseSwapDirectory();
    MemoryManager::SetInstance(AutoPtr<MemoryManager>(new MemoryManager(2, 0, 80)));
    const std::vector<SourceRow>& source = SourceRows(static_cast<size_t>(state.range(0)));
    DSIResultSetColumns columns;
    columns.AddColumn(MakeColumn(kSqlInteger, 0));
    columns.AddColumn(MakeColumn(kSqlDouble, 0));
    columns.AddColumn(MakeColumn(kSqlVarChar, kTextLength));
    std::vector<AutoPtr<SqlData>> cells;
    for (uint16_t i = 0; i < 3; ++i) {
        cells.push_back(Orvex::Support::SqlDataFactory::GetInstance().CreateNewSqlData(
            columns.GetColumn(i)->GetMetadata()));
    }
    int64_t checksum = 0;
    for (auto _ : state) {
        TemporaryTable table(
            AutoPtr<TemporaryTableInfo>(new TemporaryTableInfo(&columns)),
            TemporaryTable::GetMaxInRowLength(), 2, kBlockBytes, 1,
            AutoPtr<ISwapAssistant>(new Orvex::DSI::Testing::CappedSwapAssistant(in_residentCap)));
        for (const SourceRow& row : source) {
            table.AppendRow(true);
            std::memcpy(cells[0]->GetBuffer(), &row.number, sizeof(row.number));
            std::memcpy(cells[1]->GetBuffer(), &row.real, sizeof(row.real));
            cells[2]->SetLength(static_cast<uint32_t>(row.text.size()));
            std::memcpy(cells[2]->GetBuffer(), row.text.data(), row.text.size());
            table.WriteData(0, cells[0].get(), 0);
            table.WriteData(1, cells[1].get(), 0);
            table.WriteData(2, cells[2].get(), 0);
        }
        for (bool onRow = table.Move(FETCH_FIRST, 0); onRow; onRow = table.Move(FETCH_NEXT, 0)) {
            table.RetrieveData(0, cells[0].get(), 0, -1);
            table.RetrieveData(1, cells[1].get(), 0, -1);
            table.RetrieveData(2, cells[2].get(), 0, -1);
            checksum += *static_cast<int32_t*>(cells[0]->GetBuffer()) + cells[2]->GetLength();
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    MemoryManager::SetInstance(nullptr);
}

void BM_TemporaryTableInMemory(benchmark::State& state) {
    TemporaryTableRoundTrip(state, 0);
}

void BM_TemporaryTableSwapping(benchmark::State& state) {
    TemporaryTableRoundTrip(state, 4);
}

struct VectorRow {
    int32_t number;
    double real;
    uint32_t length;
    char text[kTextLength];
};

void BM_VectorOfStructs(benchmark::State& state) {
    const std::vector<SourceRow>& source = SourceRows(static_cast<size_t>(state.range(0)));
    int64_t checksum = 0;
    for (auto _ : state) {
        std::vector<VectorRow> rows;
        for (const SourceRow& row : source) {
            VectorRow& copy = rows.emplace_back();
            copy.number = row.number;
            copy.real = row.real;
            copy.length = static_cast<uint32_t>(row.text.size());
            std::memcpy(copy.text, row.text.data(), row.text.size());
        }
        for (const VectorRow& row : rows) {
            int32_t number;
            double real;
            char text[kTextLength];
            std::memcpy(&number, &row.number, sizeof(number));
            std::memcpy(&real, &row.real, sizeof(real));
            std::memcpy(text, row.text, row.length);
            benchmark::DoNotOptimize(real);
            benchmark::DoNotOptimize(text);
            checksum += number + row.length;
        }
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_TemporaryTableInMemory)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_TemporaryTableSwapping)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_VectorOfStructs)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(OrvexBench::FixedIterations);
