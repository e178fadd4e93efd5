// The inner side of an indexed join at scale: 1,000,000 rows of an INTEGER key (one row in ten
// repeats an earlier key), a BIGINT and a VARCHAR(20) in an indexed temporary table; appending a row
// with its key, point lookups reading two columns, and range scans of 100 rows. Beside it the same
// work on a std::multimap over a row vector and on SQLite in process with an index on the key, and
// the bare B+ tree's insert and seek beside std::multimap's. Each iteration is one row, lookup or scan
// on structures filled before the timed loop, so scripts/bench-instructions gives the cost of one at
// a million rows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/TemporaryTable/ETIndexedTemporaryTable.h"
#include "SQLEngine/TemporaryTable/Indexes/ETBPlusTreeIndex.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/FixedIterations.h"
#include "bench/SQLEngine/BenchColumn.h"

namespace {

using namespace Orvex;

constexpr size_t kIndexBenchRows = 1000000;
constexpr size_t kIndexBenchScanRows = 100;
constexpr int16_t kIndexBenchInteger = 4;
constexpr int16_t kIndexBenchBigInt = -5;
constexpr int16_t kIndexBenchVarChar = 12;

struct IndexBenchRow {
    int32_t key;
    int64_t number;
    std::string text;
};

// Keys 0 to 899,999 in random order, and 100,000 rows that repeat one of them.
const std::vector<IndexBenchRow>& IndexBenchRows() {
    static const std::vector<IndexBenchRow> rows = [] {
        std::mt19937 random(45);
        std::vector<int32_t> keys(kIndexBenchRows * 9 / 10);
        for (size_t i = 0; i < keys.size(); ++i) {
            keys[i] = static_cast<int32_t>(i);
        }
        while (keys.size() < kIndexBenchRows) {
            keys.push_back(keys[random() % (kIndexBenchRows * 9 / 10)]);
        }
        std::shuffle(keys.begin(), keys.end(), random);
        std::vector<IndexBenchRow> made;
        made.reserve(kIndexBenchRows);
        for (size_t i = 0; i < kIndexBenchRows; ++i) {
            made.push_back(
                {keys[i], static_cast<int64_t>(i) * 1000003, "name-" + std::to_string(keys[i] * 7)});
        }
        return made;
    }();
    return rows;
}

// The probes of the lookups and scans: existing keys in random order.
int32_t IndexBenchProbe(uint64_t i) {
    static const std::vector<int32_t> probes = [] {
        std::mt19937 random(46);
        std::vector<int32_t> made(1 << 16);
        for (int32_t& probe : made) {
            probe = static_cast<int32_t>(random() % (kIndexBenchRows * 9 / 10));
        }
        return made;
    }();
    return probes[i & 0xFFFF];
}

// Runs one step per iteration with the iteration's number; a step answers a value read, summed so
// that the reads are not optimized away.
template <class Step>
void IndexBenchLoop(benchmark::State& state, int64_t itemsPerIteration, Step step) {
    uint64_t i = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        sum += step(i++);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * itemsPerIteration);
}

// One indexed temporary table, filled once per process, with the cells its rows are written from
// and read into.
class IndexedTableFixture {
public:
    explicit IndexedTableFixture(uint64_t blockCount) : m_columns(new DSI::DSIResultSetColumns()) {
        m_columns->AddColumn(OrvexBench::BenchColumn(kIndexBenchInteger, u"k", 0));
        m_columns->AddColumn(OrvexBench::BenchColumn(kIndexBenchBigInt, u"b", 0));
        m_columns->AddColumn(OrvexBench::BenchColumn(kIndexBenchVarChar, u"v", 20));
        for (uint16_t i = 0; i < 3; ++i) {
            m_cells.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(
                m_columns->GetColumn(i)->GetMetadata()));
        }
        m_table =
            SQLEngine::ETIndexedTemporaryTable::Create(m_columns.get(), nullptr, 1048576, blockCount, false);
        m_table->CreateIndex({m_columns->GetColumn(0)->GetMetadata()}, {nullptr}, &m_provider);
        for (const IndexBenchRow& row : IndexBenchRows()) {
            Append(row);
        }
        m_table->FinishIndex();
    }

    void Append(const IndexBenchRow& row) {
        m_table->AppendRow(true);
        Support::SqlData& key = *m_cells[0];
        key.SetNull(false);
        std::memcpy(key.GetBuffer(), &row.key, sizeof(row.key));
        m_table->WriteData(0, &key, 0);
        Support::SqlData& number = *m_cells[1];
        number.SetNull(false);
        std::memcpy(number.GetBuffer(), &row.number, sizeof(row.number));
        m_table->WriteData(1, &number, 0);
        Support::SqlData& text = *m_cells[2];
        text.SetNull(false);
        text.SetLength(static_cast<uint32_t>(row.text.size()));
        std::memcpy(text.GetBuffer(), row.text.data(), row.text.size());
        m_table->WriteData(2, &text, 0);
        m_table->SetKeyValue(0, key);
    }

    // The BIGINT and VARCHAR of the current row.
    int64_t ReadTwoColumns() {
        m_cells[1]->SetNull(false);
        m_table->RetrieveData(1, m_cells[1].get(), 0, -1);
        m_cells[2]->SetNull(false);
        m_table->RetrieveData(2, m_cells[2].get(), 0, -1);
        int64_t number = 0;
        std::memcpy(&number, m_cells[1]->GetBuffer(), sizeof(number));
        return number + m_cells[2]->GetLength();
    }

    SQLEngine::ETIndexedTemporaryTable& Table() { return *m_table; }

private:
    SQLEngine::DSIExtCustomBehaviorProvider m_provider;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    std::vector<Support::AutoPtr<Support::SqlData>> m_cells;
    Support::AutoPtr<SQLEngine::ETIndexedTemporaryTable> m_table;
};

// One budget for both tables: capped as an indexed join's table is, large enough for every block.
void IndexBenchUseMemory() {
    static bool isInitialized = false;
    if (!isInitialized) {
        Support::OrvexSettingReader::Initialize(u"Orvex", u"Driver");
        DSI::MemoryManager::SetInstance(Support::AutoPtr<DSI::MemoryManager>(
            new DSI::MemoryManager(DSI::MEMORY_STRATEGY_SWAP_CAPPED, uint64_t{4} << 30, 100)));
        isInitialized = true;
    }
}

// Room for every block.
IndexedTableFixture& InMemoryTable() {
    static IndexedTableFixture* table = [] {
        IndexBenchUseMemory();
        return new IndexedTableFixture(4096);
    }();
    return *table;
}

// The block limit an indexed join asks for (16 blocks of 1 MiB): most rows live in the swap file.
IndexedTableFixture& SwappingTable() {
    static IndexedTableFixture* table = [] {
        IndexBenchUseMemory();
        return new IndexedTableFixture(16);
    }();
    return *table;
}

void IndexedTableAppend(benchmark::State& state, IndexedTableFixture& fixture) {
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        fixture.Append(IndexBenchRows()[i % kIndexBenchRows]);
        return 0;
    });
    fixture.Table().FinishIndex();
}

void IndexedTableLookup(benchmark::State& state, IndexedTableFixture& fixture) {
    SQLEngine::ETIndexKey probe(1);
    IndexBenchLoop(state, 1, [&](uint64_t i) -> int64_t {
        const int32_t key = IndexBenchProbe(i);
        probe.SetSegment(0, &key, sizeof(key));
        return fixture.Table().Seek(&probe, SQLEngine::ET_SEEK_EQUAL) ? fixture.ReadTwoColumns() : 0;
    });
}

void IndexedTableRangeScan(benchmark::State& state, IndexedTableFixture& fixture) {
    SQLEngine::ETIndexKey probe(1);
    IndexBenchLoop(state, kIndexBenchScanRows, [&](uint64_t i) {
        const int32_t key = IndexBenchProbe(i);
        probe.SetSegment(0, &key, sizeof(key));
        int64_t sum = 0;
        bool on = fixture.Table().Seek(&probe, SQLEngine::ET_SEEK_GREATER_OR_EQUAL);
        for (size_t n = 0; on && n < kIndexBenchScanRows; ++n) {
            sum += fixture.ReadTwoColumns();
            on = fixture.Table().Move(DSI::FETCH_NEXT, 1);
        }
        return sum;
    });
}

void BM_IndexedTableAppendRow(benchmark::State& state) {
    InMemoryTable();
    IndexedTableAppend(state, InMemoryTable());
}
BENCHMARK(BM_IndexedTableAppendRow)->Apply(OrvexBench::FixedIterations);

void BM_IndexedTableLookup(benchmark::State& state) {
    IndexedTableLookup(state, InMemoryTable());
}
BENCHMARK(BM_IndexedTableLookup)->Apply(OrvexBench::FixedIterations);

void BM_IndexedTableRangeScan100(benchmark::State& state) {
    IndexedTableRangeScan(state, InMemoryTable());
}
BENCHMARK(BM_IndexedTableRangeScan100)->Apply(OrvexBench::FixedIterations);

void BM_IndexedTableLookupSwapping(benchmark::State& state) {
    IndexedTableLookup(state, SwappingTable());
}
BENCHMARK(BM_IndexedTableLookupSwapping)->Apply(OrvexBench::FixedIterations);

// The baseline: the rows in a vector and a std::multimap from key to row position.
struct MultimapFixture {
    MultimapFixture() {
        rows.reserve(kIndexBenchRows * 2);
        for (const IndexBenchRow& row : IndexBenchRows()) {
            Append(row);
        }
    }
    void Append(const IndexBenchRow& row) {
        rows.push_back(row);
        index.emplace(row.key, rows.size() - 1);
    }
    int64_t ReadTwoColumns(size_t position) {
        const IndexBenchRow& row = rows[position];
        std::memcpy(text, row.text.data(), row.text.size());
        return row.number + static_cast<int64_t>(row.text.size());
    }

    std::vector<IndexBenchRow> rows;
    std::multimap<int32_t, size_t> index;
    char text[64] = {};
};

MultimapFixture& Multimap() {
    static MultimapFixture* fixture = new MultimapFixture();
    return *fixture;
}

void BM_MultimapAppendRow(benchmark::State& state) {
    MultimapFixture& fixture = Multimap();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        fixture.Append(IndexBenchRows()[i % kIndexBenchRows]);
        return 0;
    });
}
BENCHMARK(BM_MultimapAppendRow)->Apply(OrvexBench::FixedIterations);

void BM_MultimapLookup(benchmark::State& state) {
    MultimapFixture& fixture = Multimap();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) -> int64_t {
        auto found = fixture.index.find(IndexBenchProbe(i));
        return found != fixture.index.end() ? fixture.ReadTwoColumns(found->second) : 0;
    });
}
BENCHMARK(BM_MultimapLookup)->Apply(OrvexBench::FixedIterations);

void BM_MultimapRangeScan100(benchmark::State& state) {
    MultimapFixture& fixture = Multimap();
    IndexBenchLoop(state, kIndexBenchScanRows, [&fixture](uint64_t i) {
        int64_t sum = 0;
        auto it = fixture.index.lower_bound(IndexBenchProbe(i));
        for (size_t n = 0; it != fixture.index.end() && n < kIndexBenchScanRows; ++n, ++it) {
            sum += fixture.ReadTwoColumns(it->second);
        }
        return sum;
    });
}
BENCHMARK(BM_MultimapRangeScan100)->Apply(OrvexBench::FixedIterations);

// SQLite in memory: a table with an index on the key, filled in one transaction that stays open.
class SqliteFixture {
public:
    SqliteFixture() {
        sqlite3_open(":memory:", &m_db);
        sqlite3_exec(m_db, "CREATE TABLE t(k INTEGER, b INTEGER, v TEXT); CREATE INDEX t_k ON t(k); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO t VALUES (?, ?, ?)", -1, &m_insert, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT b, v FROM t WHERE k = ? LIMIT 1", -1, &m_lookup, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT b, v FROM t WHERE k >= ? ORDER BY k LIMIT 100", -1, &m_scan,
                           nullptr);
        for (const IndexBenchRow& row : IndexBenchRows()) {
            Append(row);
        }
    }

    void Append(const IndexBenchRow& row) {
        sqlite3_bind_int(m_insert, 1, row.key);
        sqlite3_bind_int64(m_insert, 2, row.number);
        sqlite3_bind_text(m_insert, 3, row.text.data(), static_cast<int>(row.text.size()), SQLITE_STATIC);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
    }

    int64_t ReadTwoColumns(sqlite3_stmt* statement) {
        const int64_t number = sqlite3_column_int64(statement, 0);
        const unsigned char* text = sqlite3_column_text(statement, 1);
        const int length = sqlite3_column_bytes(statement, 1);
        std::memcpy(m_text, text, static_cast<size_t>(length));
        return number + length;
    }

    // Every row the statement gives for the key, its two columns read.
    int64_t Query(sqlite3_stmt* statement, int32_t key) {
        int64_t sum = 0;
        sqlite3_bind_int(statement, 1, key);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += ReadTwoColumns(statement);
        }
        sqlite3_reset(statement);
        return sum;
    }

    sqlite3_stmt* m_lookup = nullptr;
    sqlite3_stmt* m_scan = nullptr;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    char m_text[64] = {};
};

SqliteFixture& Sqlite() {
    static SqliteFixture* fixture = new SqliteFixture();
    return *fixture;
}

void BM_SqliteAppendRow(benchmark::State& state) {
    SqliteFixture& fixture = Sqlite();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        fixture.Append(IndexBenchRows()[i % kIndexBenchRows]);
        return 0;
    });
}
BENCHMARK(BM_SqliteAppendRow)->Apply(OrvexBench::FixedIterations);

void BM_SqliteLookup(benchmark::State& state) {
    SqliteFixture& fixture = Sqlite();
    IndexBenchLoop(state, 1,
                   [&fixture](uint64_t i) { return fixture.Query(fixture.m_lookup, IndexBenchProbe(i)); });
}
BENCHMARK(BM_SqliteLookup)->Apply(OrvexBench::FixedIterations);

void BM_SqliteRangeScan100(benchmark::State& state) {
    SqliteFixture& fixture = Sqlite();
    IndexBenchLoop(state, kIndexBenchScanRows,
                   [&fixture](uint64_t i) { return fixture.Query(fixture.m_scan, IndexBenchProbe(i)); });
}
BENCHMARK(BM_SqliteRangeScan100)->Apply(OrvexBench::FixedIterations);

// The bare tree beside std::multimap<int32_t, uint64_t>: a key made and inserted, and an equality seek.
struct BareTreeFixture {
    BareTreeFixture() {
        SQLEngine::DSIExtCustomBehaviorProvider provider;
        Support::AutoPtr<Support::SqlTypeMetadata> type =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(kIndexBenchInteger, false,
                                                                                    0);
        tree.SetComparator(Support::AutoPtr<SQLEngine::ETIndexComparator>(
            new SQLEngine::ETIndexComparator({type.get()}, {nullptr}, &provider)));
        for (size_t i = 0; i < kIndexBenchRows; ++i) {
            Insert(IndexBenchRows()[i].key, i);
            map.emplace(IndexBenchRows()[i].key, i);
        }
    }
    void Insert(int32_t key, uint64_t row) {
        Support::AutoPtr<SQLEngine::ETIndexKey> made(new SQLEngine::ETIndexKey(1));
        made->SetSegment(0, &key, sizeof(key));
        tree.Insert(std::move(made), row);
    }

    SQLEngine::ETBPlusTreeIndex tree;
    std::multimap<int32_t, uint64_t> map;
};

BareTreeFixture& BareTree() {
    static BareTreeFixture* fixture = new BareTreeFixture();
    return *fixture;
}

void BM_BPlusTreeInsert(benchmark::State& state) {
    BareTreeFixture& fixture = BareTree();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        fixture.Insert(IndexBenchRows()[i % kIndexBenchRows].key, kIndexBenchRows + i);
        return 0;
    });
}
BENCHMARK(BM_BPlusTreeInsert)->Apply(OrvexBench::FixedIterations);

void BM_MultimapInsert(benchmark::State& state) {
    BareTreeFixture& fixture = BareTree();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        fixture.map.emplace(IndexBenchRows()[i % kIndexBenchRows].key, kIndexBenchRows + i);
        return 0;
    });
}
BENCHMARK(BM_MultimapInsert)->Apply(OrvexBench::FixedIterations);

void BM_BPlusTreeSeek(benchmark::State& state) {
    BareTreeFixture& fixture = BareTree();
    SQLEngine::ETIndexKey probe(1);
    IndexBenchLoop(state, 1, [&](uint64_t i) {
        const int32_t key = IndexBenchProbe(i);
        probe.SetSegment(0, &key, sizeof(key));
        uint64_t row = 0;
        fixture.tree.Seek(&probe, SQLEngine::ET_SEEK_EQUAL, row);
        return static_cast<int64_t>(row);
    });
}
BENCHMARK(BM_BPlusTreeSeek)->Apply(OrvexBench::FixedIterations);

void BM_MultimapSeek(benchmark::State& state) {
    BareTreeFixture& fixture = BareTree();
    IndexBenchLoop(state, 1, [&fixture](uint64_t i) {
        return static_cast<int64_t>(fixture.map.find(IndexBenchProbe(i))->second);
    });
}
BENCHMARK(BM_MultimapSeek)->Apply(OrvexBench::FixedIterations);

}  // namespace
