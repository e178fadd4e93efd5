// A FetchResults reply from a server that may send anything: the driver's decoder, refilling lists that
// held an earlier block, must accept exactly what the generated decoder accepts and give the same
// response; then the column preparers and every retriever of the chosen kinds into every target type.
// Whatever the reply says, a cell is read or refused with an error; nothing is read past the block.
//
// Input: byte 0 picks the block form (bit 0) and the piece length of character and binary reads (the
// other bits, 0 for whole values); byte 1 the value kind of every column (one of the eight a server
// column has); the rest is the reply as the binary protocol carries it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include "Driver/Core/SOFetchResultsReader.h"
#include "Driver/Core/SOResultCursor.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

using namespace Orvex;
using namespace Orvex::SparkODBC;

namespace {

constexpr SOValueKind kKinds[] = {SO_VK_BOOL,  SO_VK_INT8,     SO_VK_INT16,  SO_VK_INT32,
                                  SO_VK_INT64, SO_VK_DOUBLE64, SO_VK_STRING, SO_VK_BINARY};

struct TargetType {
    int16_t sqlType;
    bool isUnsigned;
};

constexpr TargetType kTargets[] = {
    {SQL_VARCHAR, false},        {SQL_WLONGVARCHAR, false},
    {SQL_VARBINARY, false},      {SQL_BIT, false},
    {SQL_TINYINT, false},        {SQL_TINYINT, true},
    {SQL_SMALLINT, false},       {SQL_SMALLINT, true},
    {SQL_INTEGER, false},        {SQL_INTEGER, true},
    {SQL_BIGINT, false},         {SQL_BIGINT, true},
    {SQL_REAL, false},           {SQL_DOUBLE, false},
    {SQL_DECIMAL, false},        {SQL_TYPE_DATE, false},
    {SQL_TYPE_TIMESTAMP, false}, {SQL_INTERVAL_YEAR_TO_MONTH, false},
    {SQL_INTERVAL_DAY, false},   {SQL_INTERVAL_DAY_TO_SECOND, false},
};

namespace hs2 = apache::hive::service::cli::thrift;

// Decodes the reply bytes with in_read; false when the decoder refuses them.
template <class Read>
bool Decode(const uint8_t* in_bytes, std::size_t in_size, Read&& in_read) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>(
        const_cast<uint8_t*>(in_bytes), static_cast<uint32_t>(in_size),
        apache::thrift::transport::TMemoryBuffer::OBSERVE,
        // The decode trusts announced list sizes up to the message limit; the input's own size bounds
        // them here, so that an input costs memory in proportion to its length.
        std::make_shared<apache::thrift::TConfiguration>(static_cast<int>(in_size + 2)));
    // Every list element and string byte takes at least one byte of the reply, so no announced size
    // beyond the input's can be true.
    const auto limit = static_cast<int32_t>(in_size + 2);
    apache::thrift::protocol::TBinaryProtocol protocol(buffer, limit, limit, false, false);
    try {
        in_read(protocol);
    } catch (const apache::thrift::TException&) {
        return false;
    }
    return true;
}

// The response as the binary protocol writes it: compared this way a NaN equals itself.
std::string Encode(const hs2::TFetchResultsResp& in_response) {
    auto buffer = std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol(buffer);
    in_response.write(&protocol);
    return buffer->getBufferAsString();
}

// Reads are bounded so that one input costs little, whatever row count it claims.
constexpr int64_t kMaxRows = 64;
constexpr uint16_t kMaxColumns = 8;

void ReadColumn(SOResultCursor& io_cursor, int64_t in_rows, bool in_columnar, SOValueKind in_kind,
                uint16_t in_column, int64_t in_piece) {
    for (const TargetType& target : kTargets) {
        auto type = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
            target.sqlType, target.isUnsigned, 0);
        auto data = Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get());
        Support::AutoPtr<SODataRetriever> retriever;
        try {
            retriever =
                in_columnar
                    ? CreateColumnarDataRetriever(&io_cursor, in_kind, type.get(), nullptr, in_column)
                    : CreateRowBasedDataRetriever(&io_cursor, in_kind, type.get(), nullptr, in_column);
        } catch (const Support::ErrorException&) {
            continue;
        }
        for (int64_t row = 0; row < in_rows; ++row) {
            io_cursor.currentRow = row;
            try {
                int64_t offset = 0;
                bool more = true;
                for (int piece = 0; more && piece < 64; ++piece) {
                    data->SetNull(false);
                    more = retriever->RetrieveData(*data, row + 1, offset, in_piece);
                    offset += data->GetLength();
                }
            } catch (const Support::ErrorException&) {
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool columnar = (data[0] & 1) != 0;
    const int64_t piece = (data[0] >> 1) == 0 ? -1 : (data[0] >> 1);
    const SOValueKind kind = kKinds[data[1] % 8];

    SORowBlock block;
    // Lists of an earlier block, of other members and lengths, lent to the decoder as the client does.
    block.recycledColumns.resize(3);
    block.recycledColumns[0].__set_stringVal(hs2::TStringColumn());
    block.recycledColumns[0].stringVal.values.assign(40, std::string(24, 'x'));
    block.recycledColumns[1].__set_i32Val(hs2::TI32Column());
    block.recycledColumns[1].i32Val.values.assign(40, 7);
    block.recycledColumns[1].i32Val.nulls = "\xff";
    block.recycledColumns[2].__set_boolVal(hs2::TBoolColumn());
    block.recycledColumns[2].boolVal.values.assign(40, true);
    block.fetchResponse.results.columns.swap(block.recycledColumns);

    hs2::TFetchResultsResp expected;
    const bool generatedRead = Decode(
        data + 2, size - 2, [&expected](apache::thrift::protocol::TProtocol& in) { expected.read(&in); });
    const bool driverRead = Decode(data + 2, size - 2, [&block](apache::thrift::protocol::TProtocol& in) {
        SOFetchResultsReader::ReadResponse(in, block.fetchResponse);
    });
    if (generatedRead != driverRead || (driverRead && Encode(block.fetchResponse) != Encode(expected))) {
        __builtin_trap();
    }
    if (!driverRead) {
        return 0;
    }
    for (const hs2::TColumn& column : block.fetchResponse.results.columns) {
        const bool stale = (!column.__isset.stringVal && !column.stringVal.values.empty()) ||
                           (!column.__isset.i32Val && !column.i32Val.values.empty()) ||
                           (!column.__isset.boolVal && !column.boolVal.values.empty());
        if (stale) {
            __builtin_trap();
        }
    }

    SOResultCursor cursor;
    cursor.currentBlock = &block;
    const auto& results = block.fetchResponse.results;
    uint16_t columns = 0;
    try {
        if (columnar) {
            block.rowCount = GetTColumnSize(results);
            columns = static_cast<uint16_t>(results.columns.size() < kMaxColumns ? results.columns.size()
                                                                                 : kMaxColumns);
            for (uint16_t c = 0; c < columns; ++c) {
                CreateColumnPreparer(kind, Support::TDW_SQL_VARCHAR, &block, c)->PrepareColumn();
            }
        } else {
            block.rowCount = static_cast<int64_t>(results.rows.size());
            columns =
                results.rows.empty() ? 1 : static_cast<uint16_t>(results.rows.front().colVals.size() + 1);
            columns = columns < kMaxColumns ? columns : kMaxColumns;
        }
    } catch (const Support::ErrorException&) {
        // A block the shape check refuses is never read; the retrievers must still refuse it alone.
    }
    const int64_t rows = block.rowCount + 1 < kMaxRows ? block.rowCount + 1 : kMaxRows;
    for (uint16_t c = 0; c < columns; ++c) {
        ReadColumn(cursor, rows, columnar, kind, c, piece);
    }
    return 0;
}
