// The `bench` table fetched from the test server in blocks of 10,000 rows through the driver's server
// connection and reply decoder, checked and prepared as the HiveServer2 client does, read by the column
// retrievers into cells, then converted into the C types a fetching application binds (INT to
// SQL_C_SLONG, BIGINT to SQL_C_SBIGINT, DOUBLE to SQL_C_DOUBLE, text and DECIMAL to SQL_C_CHAR,
// TIMESTAMP to SQL_C_TYPE_TIMESTAMP) and folded into the fetch checksum that other drivers print for the
// same data. Beside it the bare baseline, the generated decode of the same replies and nothing else, and
// the driver's own decode alone.
//
// The argument is the number of rows read; over the whole table the checksum must match. Instructions
// per row: each benchmark runs a fixed three iterations, so run the program under callgrind at two row
// counts (ORVEX_BENCH_ROWS) and divide the difference by three times the difference of rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "DSI/DSILog.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Driver/Core/SOResultCursor.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Driver/Retrieval/SOServerTypeMapping.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "TCLIService.h"
#include "TestServer/TestServer.h"

namespace {

using namespace Orvex;
using namespace Orvex::SparkODBC;
namespace hs2 = apache::hive::service::cli::thrift;
namespace transport = apache::thrift::transport;

constexpr int64_t kTableRows = 1000000;
constexpr int64_t kBlockRows = 10000;
constexpr uint64_t kTableChecksum = 0x06becaeff785974fULL;

// The fetch checksum: an order-independent sum over every value of a mix of the value's hash and its
// column. Text is hashed byte by byte (FNV-1a), numbers by their bits, timestamps by their fields.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

uint64_t HashBytes(const char* in_bytes, size_t in_length) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < in_length; ++i) {
        h ^= static_cast<unsigned char>(in_bytes[i]);
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint64_t HashTimestamp(const SQL_TIMESTAMP_STRUCT& in_value) {
    const uint64_t seconds =
        (((((static_cast<uint64_t>(static_cast<int64_t>(in_value.year)) * 13 + in_value.month) * 32 +
            in_value.day) *
               24 +
           in_value.hour) *
              60 +
          in_value.minute) *
             60 +
         in_value.second);
    return seconds * 1000000000ULL + in_value.fraction;
}

uint64_t Term(unsigned in_column, uint64_t in_hash) {
    return Mix(in_hash ^ (static_cast<uint64_t>(in_column + 1) * 0x9e3779b97f4a7c15ULL));
}

// One connection to the server with the query's operation; the driver's connection when in_driver.
struct BenchQuery {
    std::shared_ptr<transport::TBufferedTransport> buffered;
    DSI::DSILog log{"", Support::LOG_OFF, ""};
    std::unique_ptr<hs2::TCLIServiceIf> client;
    hs2::TFetchResultsReq fetch;
    hs2::TGetResultSetMetadataResp metadata;

    BenchQuery(int in_port, int64_t in_rows, bool in_driver) {
        auto socket = std::make_shared<transport::TSocket>("127.0.0.1", in_port);
        buffered = std::make_shared<transport::TBufferedTransport>(socket, 1 << 20, 1 << 16);
        Support::AutoPtr<hs2::TCLIServiceIf> generated(new hs2::TCLIServiceClient(
            std::make_shared<apache::thrift::protocol::TBinaryProtocol>(buffered)));
        if (in_driver) {
            client = std::make_unique<SOTCLIServiceThreadSafeClient>(std::move(generated), &log);
        } else {
            client = std::move(generated);
        }
        buffered->open();
        hs2::TOpenSessionReq open;
        open.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
        hs2::TOpenSessionResp session;
        client->OpenSession(session, open);
        hs2::TExecuteStatementReq execute;
        execute.sessionHandle = session.sessionHandle;
        execute.statement = "SELECT id, big, d, s, ts, dec FROM bench";
        if (in_rows < kTableRows) {
            execute.statement += " LIMIT " + std::to_string(in_rows);
        }
        hs2::TExecuteStatementResp executed;
        client->ExecuteStatement(executed, execute);
        hs2::TGetResultSetMetadataReq describe;
        describe.operationHandle = executed.operationHandle;
        client->GetResultSetMetadata(metadata, describe);
        fetch.operationHandle = executed.operationHandle;
        fetch.maxRows = kBlockRows;
    }
    ~BenchQuery() { buffered->close(); }

    // False at the end of the rows.
    bool Next(hs2::TFetchResultsResp& out_block) {
        client->FetchResults(out_block, fetch);
        return !out_block.results.columns.empty() && GetTColumnSize(out_block.results) > 0;
    }

    // The HiveServer2 client's steps for one block: the previous block's lists lent to the decoder,
    // the reply's shape checked. False at the end of the rows.
    bool Next(SORowBlock& io_block) {
        io_block.Reset();
        io_block.fetchResponse.results.columns.swap(io_block.recycledColumns);
        client->FetchResults(io_block.fetchResponse, fetch);
        if (!SOTCLIServiceClient::CheckRowSetShape(io_block.fetchResponse.results, true).empty()) {
            throw std::runtime_error("the server sent a malformed block");
        }
        io_block.rowCount = GetTColumnSize(io_block.fetchResponse.results);
        return io_block.rowCount > 0;
    }
};

// One result column as the driver reads it: its description, its cell, its retriever and preparer,
// and the application's bound buffer with the converter into it.
struct BoundColumn {
    Support::AutoPtr<DSI::DSIResultSetColumn> column;
    Support::AutoPtr<Support::SqlData> cell;
    Support::AutoPtr<SODataRetriever> retriever;
    Support::AutoPtr<SOColumnPreparer> preparer;
    std::unique_ptr<Support::SqlCData> bound;
    Support::AutoPtr<Support::ISqlToCConverter> converter;
    int16_t cType;
    alignas(8) char buffer[64];
};

int16_t CTypeFor(int16_t in_sqlType) {
    switch (in_sqlType) {
    case SQL_INTEGER:
        return SQL_C_SLONG;
    case SQL_BIGINT:
        return SQL_C_SBIGINT;
    case SQL_DOUBLE:
        return SQL_C_DOUBLE;
    case SQL_TYPE_TIMESTAMP:
        return SQL_C_TYPE_TIMESTAMP;
    default:
        return SQL_C_CHAR;
    }
}

uint64_t HashBound(const BoundColumn& in_column) {
    switch (in_column.cType) {
    case SQL_C_SLONG: {
        int32_t v;
        std::memcpy(&v, in_column.buffer, sizeof v);
        return static_cast<uint64_t>(static_cast<int64_t>(v));
    }
    case SQL_C_SBIGINT: {
        int64_t v;
        std::memcpy(&v, in_column.buffer, sizeof v);
        return static_cast<uint64_t>(v);
    }
    case SQL_C_DOUBLE: {
        uint64_t bits;
        std::memcpy(&bits, in_column.buffer, sizeof bits);
        return bits;
    }
    case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT v;
        std::memcpy(&v, in_column.buffer, sizeof v);
        return HashTimestamp(v);
    }
    default:
        return HashBytes(in_column.buffer, static_cast<size_t>(in_column.bound->GetConvertedLength()));
    }
}

int64_t RowsWanted(const benchmark::State& in_state) {
    const char* text = std::getenv("ORVEX_BENCH_ROWS");
    return text != nullptr ? std::strtoll(text, nullptr, 10) : in_state.range(0);
}

// The driver's read of every cell, and the application's conversion, row by row as a fetch goes.
void BM_FetchRetrieveConvert(benchmark::State& state) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    const int64_t wanted = RowsWanted(state);
    SOConnectionSettings settings;
    settings.m_capabilityLevel = 4;
    int64_t rows = 0;
    for (auto _ : state) {
        BenchQuery query(server.Hs2Port(), wanted, true);
        SORowBlock block;
        SOResultCursor cursor;
        cursor.currentBlock = &block;
        std::vector<BoundColumn> columns(query.metadata.schema.columns.size());
        for (uint16_t c = 0; c < columns.size(); ++c) {
            const hs2::TColumnDesc& desc = query.metadata.schema.columns[c];
            const auto& entry = desc.typeDesc.types.front().primitiveEntry;
            BoundColumn& bound = columns[c];
            if (entry.type == hs2::TTypeId::DECIMAL_TYPE) {
                const auto& qualifiers = entry.typeQualifiers.qualifiers;
                bound.column = SOHiveResultSetUtilities::CreateDecimalColumn(
                    "", "", "", desc.columnName, settings,
                    static_cast<int16_t>(qualifiers.at("precision").i32Value),
                    static_cast<int16_t>(qualifiers.at("scale").i32Value));
            } else {
                bound.column = SOHiveResultSetUtilities::CreateColumn(
                    "", "", "", desc.columnName, GetSqlTypeForServerType(entry.type, settings), settings);
            }
            Support::SqlTypeMetadata* type = bound.column->GetMetadata();
            const SOValueKind kind = GetColumnValueType(query.metadata, c);
            bound.cell = Support::SqlDataFactory::GetInstance().CreateNewSqlData(type);
            bound.retriever = CreateColumnarDataRetriever(&cursor, kind, type, nullptr, c);
            bound.preparer = CreateColumnPreparer(kind, type->GetTDWType(), &block, c);
            bound.cType = CTypeFor(type->GetSqlType());
            bound.bound = std::make_unique<Support::SqlCData>(bound.cType);
            bound.bound->GetMetadata().SetOctetLength(sizeof bound.buffer);
            bound.bound->SetDataPointer(bound.buffer);
            bound.converter = Support::SqlConverterFactory::GetInstance().CreateSqlToCConverter(
                *bound.cell, bound.bound->GetMetadata(), nullptr);
        }
        uint64_t checksum = 0;
        while (query.Next(block)) {
            for (BoundColumn& bound : columns) {
                bound.preparer->PrepareColumn();
            }
            for (int64_t r = 0; r < block.rowCount; ++r) {
                cursor.currentRow = r;
                for (unsigned c = 0; c < columns.size(); ++c) {
                    BoundColumn& bound = columns[c];
                    bound.cell->SetNull(false);
                    bound.retriever->RetrieveData(*bound.cell, rows + r + 1, 0, -1);
                    bound.converter->Convert(*bound.cell, *bound.bound);
                    checksum += Term(c, HashBound(bound));
                }
            }
            rows += block.rowCount;
        }
        if (wanted >= kTableRows && checksum != kTableChecksum) {
            state.SkipWithError("the checksum of the table does not match");
            return;
        }
        benchmark::DoNotOptimize(checksum);
    }
    state.SetItemsProcessed(rows);
}

// The bare baseline: the same replies decoded by the generated code, nothing read from them.
void BM_BareDecode(benchmark::State& state) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    const int64_t wanted = RowsWanted(state);
    int64_t rows = 0;
    for (auto _ : state) {
        BenchQuery query(server.Hs2Port(), wanted, false);
        hs2::TFetchResultsResp block;
        while (query.Next(block)) {
            rows += GetTColumnSize(block.results);
        }
    }
    state.SetItemsProcessed(rows);
}

// The driver's own decode of the same replies through its connection, with the client's shape check and
// nothing read from the block: the part of the whole path that is not retrieval or conversion.
void BM_DriverDecode(benchmark::State& state) {
    TestServer::TestServer server{TestServer::ServerOptions()};
    server.Start();
    const int64_t wanted = RowsWanted(state);
    int64_t rows = 0;
    for (auto _ : state) {
        BenchQuery query(server.Hs2Port(), wanted, true);
        SORowBlock block;
        while (query.Next(block)) {
            rows += block.rowCount;
        }
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_FetchRetrieveConvert)
    ->Arg(kTableRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_BareDecode)->Arg(kTableRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DriverDecode)->Arg(kTableRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
