// The driver's FetchResults decoder against the generated one: same responses from the same bytes,
// whatever the response held before, and the same refusals of short or malformed replies.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/TApplicationException.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include "Driver/Core/SOFetchResultsReader.h"
#include "TCLIService.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::transport::TMemoryBuffer;

// Random blocks of every column member, with values long enough to cross the decoder's chunks.
class FetchReplyMaker {
public:
    explicit FetchReplyMaker(uint32_t in_seed) : m_random(in_seed) {}

    hs2::TFetchResultsResp Make() {
        hs2::TFetchResultsResp response;
        response.status.statusCode = hs2::TStatusCode::SUCCESS_STATUS;
        if (Pick(2) == 0) {
            response.__set_hasMoreRows(Pick(2) == 0);
        }
        response.__isset.results = true;
        response.results.startRowOffset = Pick(1000);
        if (Pick(4) == 0) {
            response.results.rows.resize(Pick(3));
            for (hs2::TRow& row : response.results.rows) {
                row.colVals.resize(1);
                row.colVals[0].__set_i32Val(hs2::TI32Value());
            }
            return response;
        }
        const uint32_t rows = Pick(2) == 0 ? Pick(4) : 1000 + Pick(3000);
        response.results.__set_columns(std::vector<hs2::TColumn>(1 + Pick(9)));
        for (hs2::TColumn& column : response.results.columns) {
            switch (Pick(8)) {
            case 0:
                column.__set_boolVal(Fill<hs2::TBoolColumn>(rows, [this] { return Pick(2) == 1; }));
                break;
            case 1:
                column.__set_byteVal(
                    Fill<hs2::TByteColumn>(rows, [this] { return static_cast<int8_t>(Pick(256)); }));
                break;
            case 2:
                column.__set_i16Val(
                    Fill<hs2::TI16Column>(rows, [this] { return static_cast<int16_t>(Pick(65536)); }));
                break;
            case 3:
                column.__set_i32Val(
                    Fill<hs2::TI32Column>(rows, [this] { return static_cast<int32_t>(m_random()); }));
                break;
            case 4:
                column.__set_i64Val(Fill<hs2::TI64Column>(
                    rows, [this] { return static_cast<int64_t>(uint64_t{m_random()} << 32 | m_random()); }));
                break;
            case 5:
                column.__set_doubleVal(
                    Fill<hs2::TDoubleColumn>(rows, [this] { return static_cast<double>(m_random()) / 7.0; }));
                break;
            case 6:
                column.__set_stringVal(Fill<hs2::TStringColumn>(rows, [this] { return Text(); }));
                break;
            default:
                column.__set_binaryVal(Fill<hs2::TBinaryColumn>(rows, [this] { return Text(); }));
                break;
            }
        }
        return response;
    }

private:
    uint32_t Pick(uint32_t in_count) { return m_random() % in_count; }

    std::string Text() {
        // Mostly short texts, some past the small-string size, a few past a read chunk.
        const uint32_t length = Pick(50) == 0 ? 4000 + Pick(9000) : Pick(40);
        return std::string(length, static_cast<char>('a' + Pick(26)));
    }

    template <class Column, class Value>
    Column Fill(uint32_t in_rows, Value&& in_value) {
        Column column;
        column.values.resize(in_rows);
        for (uint32_t i = 0; i < in_rows; ++i) {
            column.values[i] = in_value();
        }
        column.nulls.resize(Pick(in_rows / 8 + 2), static_cast<char>(Pick(256)));
        return column;
    }

    std::mt19937 m_random;
};

std::string FetchReaderSerialize(const hs2::TFetchResultsResp& in_response) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    in_response.write(&protocol);
    return buffer->getBufferAsString();
}

// The reader observes the bytes, which must outlive it.
std::shared_ptr<TBinaryProtocol> FetchReaderInput(const std::string& in_bytes) {
    auto buffer =
        std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(in_bytes.data())),
                                        static_cast<uint32_t>(in_bytes.size()), TMemoryBuffer::OBSERVE);
    return std::make_shared<TBinaryProtocol>(buffer);
}

// Members a union does not set must be empty: the decoder reuses columns that held other members.
void FetchReaderExpectUnsetMembersEmpty(const hs2::TFetchResultsResp& in_response) {
    for (const hs2::TColumn& column : in_response.results.columns) {
        const auto& set = column.__isset;
        EXPECT_TRUE(set.boolVal || (column.boolVal.values.empty() && column.boolVal.nulls.empty()));
        EXPECT_TRUE(set.byteVal || (column.byteVal.values.empty() && column.byteVal.nulls.empty()));
        EXPECT_TRUE(set.i16Val || (column.i16Val.values.empty() && column.i16Val.nulls.empty()));
        EXPECT_TRUE(set.i32Val || (column.i32Val.values.empty() && column.i32Val.nulls.empty()));
        EXPECT_TRUE(set.i64Val || (column.i64Val.values.empty() && column.i64Val.nulls.empty()));
        EXPECT_TRUE(set.doubleVal || (column.doubleVal.values.empty() && column.doubleVal.nulls.empty()));
        EXPECT_TRUE(set.stringVal || (column.stringVal.values.empty() && column.stringVal.nulls.empty()));
        EXPECT_TRUE(set.binaryVal || (column.binaryVal.values.empty() && column.binaryVal.nulls.empty()));
    }
}

TEST(SOFetchResultsReader, ReadsEveryBlockAsTheGeneratedDecoderWhateverTheResponseHeld) {
    FetchReplyMaker maker(2612);
    hs2::TFetchResultsResp reused;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const std::string bytes = FetchReaderSerialize(maker.Make());
        hs2::TFetchResultsResp expected;
        expected.read(FetchReaderInput(bytes).get());
        SOFetchResultsReader::ReadResponse(*FetchReaderInput(bytes), reused);
        ASSERT_TRUE(reused == expected);
        FetchReaderExpectUnsetMembersEmpty(reused);
    }
}

// A connection's buffered transport counts what the generated decoder borrows against its message limit
// and never starts the count again: many replies in a row must not reach the limit through the driver.
TEST(SOFetchResultsReader, ManyRepliesOnOneConnectionStayWithinTheMessageLimit) {
    hs2::TFetchResultsResp block;
    block.__isset.results = true;
    block.results.__set_columns({hs2::TColumn()});
    block.results.columns[0].__set_stringVal(hs2::TStringColumn());
    block.results.columns[0].stringVal.values.assign(2000, std::string(20, 's'));
    block.results.columns[0].stringVal.nulls.assign(250, '\0');
    const std::string bytes = FetchReaderSerialize(block);
    const int limit = 1024 * 1024;
    auto wire = std::make_shared<TMemoryBuffer>();
    auto buffered = std::make_shared<apache::thrift::transport::TBufferedTransport>(
        wire, 65536, 65536, std::make_shared<apache::thrift::TConfiguration>(limit));
    TBinaryProtocol protocol(buffered);
    const auto readAll = [&](auto&& in_read) {
        for (size_t read = 0; read < 4 * static_cast<size_t>(limit); read += bytes.size()) {
            wire->resetBuffer(reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                              static_cast<uint32_t>(bytes.size()));
            in_read();
            buffered->readEnd();
        }
    };
    hs2::TFetchResultsResp response;
    EXPECT_NO_THROW(readAll([&] { SOFetchResultsReader::ReadResponse(protocol, response); }));
    EXPECT_TRUE(response == block);
    EXPECT_THROW(readAll([&] { response.read(&protocol); }), apache::thrift::transport::TTransportException);
}

// Every reply cut short, and replies whose typed columns lack a required list, are refused by both.
TEST(SOFetchResultsReader, RefusesWhatTheGeneratedDecoderRefuses) {
    FetchReplyMaker maker(77);
    hs2::TFetchResultsResp small;
    do {
        small = maker.Make();
    } while (!small.results.__isset.columns || FetchReaderSerialize(small).size() > 3000);
    const std::string whole = FetchReaderSerialize(small);
    hs2::TFetchResultsResp reused = maker.Make();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        hs2::TFetchResultsResp expected;
        EXPECT_THROW(expected.read(FetchReaderInput(cut).get()), apache::thrift::TException);
        EXPECT_THROW(SOFetchResultsReader::ReadResponse(*FetchReaderInput(cut), reused),
                     apache::thrift::TException);
    }

    hs2::TFetchResultsResp noNulls;
    noNulls.__isset.results = true;
    noNulls.results.__set_columns({hs2::TColumn()});
    noNulls.results.columns[0].__set_i32Val(hs2::TI32Column());
    std::string bytes = FetchReaderSerialize(noNulls);
    // The typed column's bitmap field (id 2, an empty string) is renamed to an unknown id, so it is absent.
    const std::string bitmapField("\x0b\x00\x02\x00\x00\x00\x00", 7);
    const size_t at = bytes.find(bitmapField);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 9;
    EXPECT_THROW(noNulls.read(FetchReaderInput(bytes).get()), apache::thrift::protocol::TProtocolException);
    EXPECT_THROW(SOFetchResultsReader::ReadResponse(*FetchReaderInput(bytes), reused),
                 apache::thrift::protocol::TProtocolException);
}

std::string FetchReaderReplyMessage(const char* in_name, apache::thrift::protocol::TMessageType in_type) {
    auto buffer = std::make_shared<TMemoryBuffer>();
    TBinaryProtocol protocol(buffer);
    protocol.writeMessageBegin(in_name, in_type, 0);
    if (in_type == apache::thrift::protocol::T_EXCEPTION) {
        apache::thrift::TApplicationException(apache::thrift::TApplicationException::INTERNAL_ERROR, "boom")
            .write(&protocol);
    } else {
        hs2::TCLIService_FetchResults_result result;
        result.__isset.success = true;
        result.write(&protocol);
    }
    protocol.writeMessageEnd();
    return buffer->getBufferAsString();
}

apache::thrift::TApplicationException::TApplicationExceptionType FetchReaderReplyError(
    const std::string& in_bytes) {
    hs2::TFetchResultsResp response;
    try {
        SOFetchResultsReader::ReadReply(*FetchReaderInput(in_bytes), response);
    } catch (const apache::thrift::TApplicationException& error) {
        return error.getType();
    }
    return apache::thrift::TApplicationException::UNKNOWN;
}

// A reply of another call is passed over and refused, never read as this call's response.
TEST(SOFetchResultsReader, RefusesRepliesThatAreNotThisCallsResult) {
    hs2::TFetchResultsResp response;
    EXPECT_NO_THROW(SOFetchResultsReader::ReadReply(
        *FetchReaderInput(FetchReaderReplyMessage("FetchResults", apache::thrift::protocol::T_REPLY)),
        response));
    EXPECT_EQ(
        FetchReaderReplyError(FetchReaderReplyMessage("FetchResults", apache::thrift::protocol::T_EXCEPTION)),
        apache::thrift::TApplicationException::INTERNAL_ERROR);
    EXPECT_EQ(FetchReaderReplyError(FetchReaderReplyMessage("GetInfo", apache::thrift::protocol::T_REPLY)),
              apache::thrift::TApplicationException::WRONG_METHOD_NAME);
    EXPECT_EQ(
        FetchReaderReplyError(FetchReaderReplyMessage("FetchResults", apache::thrift::protocol::T_CALL)),
        apache::thrift::TApplicationException::INVALID_MESSAGE_TYPE);
}

}  // namespace
}  // namespace Orvex::SparkODBC
