#include <gtest/gtest.h>
#include <thrift/TApplicationException.h>
#include <thrift/protocol/TProtocolDecorator.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TTransportException.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

namespace hs1 = Apache::Hadoop::Hive;
using apache::thrift::TApplicationException;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::transport::TTransportException;

class FaultTest : public TestServerTest {};

TEST_F(FaultTest, StatementErrorCarriesItsSqlStateAndCode) {
    Hs2Session session(server->Hs2Port());
    hs2::TExecuteStatementResp resp = session.Execute("/*+ fault=error=08S01:1234 */ SELECT 1");
    EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::ERROR_STATUS);
    EXPECT_EQ(resp.status.sqlState, "08S01");
    EXPECT_EQ(resp.status.errorCode, 1234);
    EXPECT_EQ(session.Execute("/*+ fault=invalid-handle */ SELECT 1").status.statusCode,
              hs2::TStatusCode::INVALID_HANDLE_STATUS);
    EXPECT_EQ(session.Execute("/*+ fault=nonsense */ SELECT 1").status.statusCode,
              hs2::TStatusCode::ERROR_STATUS);
    EXPECT_EQ(session.Rows(session.Run("SELECT 1")), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(FaultTest, DroppedConnectionBeforeTheReplyLeavesTheServerServing) {
    Hs2Session session(server->Hs2Port());
    EXPECT_THROW(session.Execute("/*+ fault=drop-before-reply */ SELECT 1"), TTransportException);
    Hs2Session again(server->Hs2Port());
    EXPECT_EQ(again.Rows(again.Run("SELECT 2")), (std::vector<std::vector<std::string>>{{"2"}}));
}

TEST_F(FaultTest, DroppedConnectionMidFetch) {
    Hs2Session session(server->Hs2Port());
    hs2::TOperationHandle operation = session.Run("/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small");
    EXPECT_EQ(session.Fetch(operation, 2).results.columns[0].i32Val.values.size(), 2u);
    EXPECT_THROW(session.Fetch(operation, 2), TTransportException);
}

TEST_F(FaultTest, CommandLineFaultHitsAsManyStatementsAsAsked) {
    ServerOptions options;
    options.fault = Fault::Parse("error=HY000:77");
    options.faultTimes = 2;
    server.reset();
    StartServer(options);
    Hs2Session session(server->Hs2Port());
    EXPECT_EQ(session.Execute("SELECT 1").status.errorCode, 77);
    EXPECT_EQ(session.Execute("SELECT 1").status.errorCode, 77);
    EXPECT_EQ(session.Execute("SELECT 1").status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
}

// Keeps the raw version of an OpenSession reply (field 2, the only i32 field 2 in it) and hands the
// generated reader a valid one: its enum cannot hold an unknown value.
class VersionReader : public apache::thrift::protocol::TProtocolDecorator {
public:
    explicit VersionReader(std::shared_ptr<apache::thrift::protocol::TProtocol> protocol)
        : TProtocolDecorator(std::move(protocol)) {}
    uint32_t readFieldBegin_virt(std::string& name, apache::thrift::protocol::TType& type,
                                 int16_t& id) override {
        const uint32_t size = TProtocolDecorator::readFieldBegin_virt(name, type, id);
        m_versionNext = id == 2 && type == apache::thrift::protocol::T_I32;
        return size;
    }
    uint32_t readI32_virt(int32_t& value) override {
        const uint32_t size = TProtocolDecorator::readI32_virt(value);
        if (m_versionNext) {
            rawVersion = value;
            value = 0;
        }
        m_versionNext = false;
        return size;
    }
    int32_t rawVersion = -1;

private:
    bool m_versionNext = false;
};

TEST_F(FaultTest, UnknownProtocolVersionAtOpenSession) {
    ServerOptions options;
    options.fault = Fault::Parse("unknown-protocol");
    server.reset();
    StartServer(options);
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
    auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
    auto reader = std::make_shared<VersionReader>(
        std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
    hs2::TCLIServiceClient client(reader,
                                  std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
    transport->open();
    hs2::TOpenSessionReq req;
    hs2::TOpenSessionResp resp;
    client.OpenSession(resp, req);
    EXPECT_EQ(reader->rawVersion, 99);
}

TEST_F(FaultTest, SlowStatementDelaysASynchronousReply) {
    Hs2Session session(server->Hs2Port());
    const auto start = std::chrono::steady_clock::now();
    session.Run("/*+ fault=slow=200 */ SELECT 1");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

// Stops at the header of a reply, so that a reply naming another call is seen rather than waited past.
class NameReader : public apache::thrift::protocol::TProtocolDecorator {
public:
    explicit NameReader(std::shared_ptr<apache::thrift::protocol::TProtocol> protocol)
        : TProtocolDecorator(std::move(protocol)) {}
    uint32_t readMessageBegin_virt(std::string& name, apache::thrift::protocol::TMessageType& type,
                                   int32_t& sequence) override {
        const uint32_t size = TProtocolDecorator::readMessageBegin_virt(name, type, sequence);
        if (name == "FetchResultsReply") {
            throw TApplicationException(TApplicationException::WRONG_METHOD_NAME, name);
        }
        return size;
    }
};

TEST_F(FaultTest, StatementSpoilsTheNextReplyToItsCallOnly) {
    Hs2Session session(server->Hs2Port());
    EXPECT_THROW(session.Execute("/*+ fault=missing-field=ExecuteStatement */ SELECT 1"), TProtocolException);
    Hs2Session second(server->Hs2Port());
    hs2::TOperationHandle operation = second.Run("/*+ fault=wrong-type=FetchResults */ SELECT id FROM small");
    EXPECT_EQ(second.Schema(operation).columns.size(), 1u);
    EXPECT_THROW(second.Fetch(operation, 2), TProtocolException);
    Hs2Session third(server->Hs2Port());
    operation = third.Run("/*+ fault=stall-reply=GetResultSetMetadata:300 */ SELECT 1");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(third.Schema(operation).columns.size(), 1u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(third.Rows(third.Run("SELECT 2")), (std::vector<std::vector<std::string>>{{"2"}}));
}

TEST_F(FaultTest, CommandLineReplyFaultHitsItsCallAsManyTimesAsAsked) {
    ServerOptions options;
    options.fault = Fault::Parse("wrong-name=FetchResults");
    options.faultTimes = 1;
    server.reset();
    StartServer(options);
    Hs2Session session(server->Hs2Port());
    session.connection.client = std::make_unique<hs2::TCLIServiceClient>(std::make_shared<NameReader>(
        std::make_shared<apache::thrift::protocol::TBinaryProtocol>(session.connection.transport)));
    const hs2::TOperationHandle operation = session.Run("SELECT 1");
    EXPECT_THROW(session.Fetch(operation, 10), TApplicationException);
    Hs2Session again(server->Hs2Port());
    EXPECT_EQ(again.Rows(again.Run("SELECT 3")), (std::vector<std::vector<std::string>>{{"3"}}));
}

TEST_F(FaultTest, HiveServer1FaultsOfStatementsAndFetches) {
    Connection<hs1::ThriftHiveClient> first(server->Hs1Port());
    first->execute("/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small");
    std::vector<std::string> rows;
    first->fetchN(rows, 2);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_THROW(first->fetchN(rows, 2), TTransportException);

    Connection<hs1::ThriftHiveClient> second(server->Hs1Port());
    EXPECT_THROW(second->execute("/*+ fault=invalid-handle */ SELECT 1"), hs1::HiveServerException);
    second->execute("/*+ fault=slow-fetch=200 */ SELECT 1");
    const auto start = std::chrono::steady_clock::now();
    rows.clear();
    second->fetchN(rows, 10);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(rows, std::vector<std::string>{"1"});
    second->execute("/*+ fault=missing-field=fetchN */ SELECT 1");
    EXPECT_THROW(second->fetchN(rows, 10), TApplicationException);

    Connection<hs1::ThriftHiveClient> third(server->Hs1Port());
    third->execute("/*+ fault=wrong-type=getSchema */ SELECT 1");
    hs1::Schema schema;
    EXPECT_THROW(third->getSchema(schema), TProtocolException);
}

TEST(FaultSpec, RejectsWhatItDoesNotKnow) {
    for (const char* bad : {"", "drop", "slow", "slow=-1", "slow=1x", "error=123", "error=42000:x",
                            "missing-field", "wrong-name=", "stall-reply=FetchResults", "wrong-type=x:5",
                            "block-columns=3", "duplicate-reply=FetchResults", "wrong-sequence=fetchN:5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Fault::Parse(bad), std::invalid_argument);
    }
    std::string statement = "  /*+ fault=slow=5 */SELECT 1";
    Fault fault = Fault::TakeFromStatement(statement);
    EXPECT_EQ(fault.kind, Fault::Kind::Slow);
    EXPECT_EQ(fault.amount, 5);
    EXPECT_EQ(statement, "SELECT 1");
    fault = Fault::Parse("stall-reply=fetchN:250");
    EXPECT_EQ(fault.kind, Fault::Kind::StallReply);
    EXPECT_EQ(fault.call, "fetchN");
    EXPECT_EQ(fault.amount, 250);
    fault = Fault::Parse("duplicate-reply=FetchResults:300");
    EXPECT_EQ(fault.kind, Fault::Kind::DuplicateReply);
    EXPECT_EQ(fault.call, "FetchResults");
    EXPECT_EQ(fault.amount, 300);
    EXPECT_TRUE(fault.IsReplyFault());
    EXPECT_EQ(Fault::Parse("wrong-sequence=OpenSession").kind, Fault::Kind::WrongSequence);
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
