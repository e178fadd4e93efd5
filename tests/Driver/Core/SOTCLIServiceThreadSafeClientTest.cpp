#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/SORequestNotSentException.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using apache::thrift::transport::TTransportException;
using Testing::LogLineRecorder;

const std::string SOTCLI_SERVICE_THREAD_SAFE_CLIENT_ENTER = "+++++ profile enter +++++";
const std::string SOTCLI_SERVICE_THREAD_SAFE_CLIENT_LEAVE = "+++++ profile leave +++++";

class SOTCLIServiceThreadSafeClientTest : public TestServer::Testing::TestServerTest {
protected:
    std::unique_ptr<SOTCLIServiceThreadSafeClient> Connect(LogLineRecorder& log) {
        socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
        auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
        transport->open();
        auto client = std::make_unique<SOTCLIServiceThreadSafeClient>(
            std::make_unique<hs2::TCLIServiceClient>(
                ThriftExtension::TEUtils::MakeBinaryProtocol(transport, 0)),
            &log);
        hs2::TOpenSessionReq open;
        open.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
        client->OpenSession(opened, open);
        return client;
    }

    std::shared_ptr<apache::thrift::transport::TSocket> socket;
    hs2::TOpenSessionResp opened;
};

TEST_F(SOTCLIServiceThreadSafeClientTest, LogLevelDecidesRequestAndProfileLines) {
    const struct {
        Support::LogLevel level;
        bool request;
        bool profile;
    } cases[] = {{Support::LOG_INFO, false, false},
                 {Support::LOG_DEBUG, true, false},
                 {Support::LOG_TRACE, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LogLineRecorder log(c.level);
        auto client = Connect(log);
        log.Clear();
        hs2::TExecuteStatementReq req;
        req.sessionHandle = opened.sessionHandle;
        req.statement = "SELECT 1";
        hs2::TExecuteStatementResp resp;
        client->ExecuteStatement(resp, req);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        std::string guid;
        for (unsigned char byte : opened.sessionHandle.sessionId.guid) {
            static const char digits[] = "0123456789abcdef";
            guid += digits[byte >> 4];
            guid += digits[byte & 15];
        }
        std::vector<std::string> request;
        if (c.request) {
            // The statement's literals only at trace level.
            request.push_back("TExecuteStatementReq\n    sessionHandle.sessionId.guid = " + guid +
                              "\n    statement = SELECT " + (c.profile ? "1" : "?") +
                              "\n    runAsync = false");
        }
        EXPECT_EQ(log.Texts(Support::LOG_DEBUG, "ExecuteStatement"), request);
        EXPECT_EQ(log.Texts(Support::LOG_TRACE, "ExecuteStatement"),
                  c.profile ? (std::vector<std::string>{SOTCLI_SERVICE_THREAD_SAFE_CLIENT_ENTER,
                                                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_LEAVE})
                            : std::vector<std::string>());
    }
}

TEST_F(SOTCLIServiceThreadSafeClientTest, OpenSessionLinesShowProtocolsButNoCredentials) {
    LogLineRecorder log(Support::LOG_DEBUG);
    socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
    auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
    transport->open();
    SOTCLIServiceThreadSafeClient client(
        std::make_unique<hs2::TCLIServiceClient>(
            std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport)),
        &log);
    hs2::TOpenSessionReq req;
    req.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V1;
    req.__set_username("alice");
    req.__set_password("s3cret");
    hs2::TOpenSessionResp resp;
    client.OpenSession(resp, req);
    const auto lines = log.Texts(Support::LOG_DEBUG, "OpenSession");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "TOpenSessionReq\n    client_protocol = HIVE_CLI_SERVICE_PROTOCOL_V1");
    EXPECT_EQ(lines[1].rfind("TOpenSessionResp\n    serverProtocolVersion = HIVE_CLI_SERVICE_PROTOCOL_V1\n"
                             "    sessionHandle.sessionId.guid = ",
                             0),
              0u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("s3cret"), std::string::npos);
        EXPECT_EQ(line.text.find("alice"), std::string::npos);
    }
}

TEST_F(SOTCLIServiceThreadSafeClientTest, UnsetOptionalFieldsPrintEmpty) {
    LogLineRecorder log(Support::LOG_DEBUG);
    auto client = Connect(log);
    log.Clear();
    hs2::TGetSchemasReq req;
    hs2::TGetSchemasResp resp;
    client->GetSchemas(resp, req);
    EXPECT_EQ(
        log.Texts(Support::LOG_DEBUG, "GetSchemas"),
        std::vector<std::string>{
            "TGetSchemasReq\n    sessionHandle.sessionId.guid = \n    catalogName = \n    schemaName = "});
}

TEST_F(SOTCLIServiceThreadSafeClientTest, FailedCallWritesLeaveLineAndFreesTheLock) {
    LogLineRecorder log(Support::LOG_TRACE);
    auto client = Connect(log);
    hs2::TExecuteStatementReq req;
    req.sessionHandle = opened.sessionHandle;
    req.statement = "/*+ fault=drop-before-reply */ SELECT 1";
    hs2::TExecuteStatementResp resp;
    log.Clear();
    try {
        client->ExecuteStatement(resp, req);
        ADD_FAILURE() << "no exception";
    } catch (const SORequestNotSentException&) {
        ADD_FAILURE() << "the request was sent";
    } catch (const TTransportException&) {
    }
    EXPECT_EQ(log.Texts(Support::LOG_TRACE, "ExecuteStatement"),
              (std::vector<std::string>{SOTCLI_SERVICE_THREAD_SAFE_CLIENT_ENTER,
                                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_LEAVE}));
    // The lock is free: a second call on the same object proceeds (and fails on the dead socket).
    hs2::TGetInfoReq info;
    hs2::TGetInfoResp infoResp;
    EXPECT_THROW(client->GetInfo(infoResp, info), TTransportException);
    EXPECT_EQ(log.Texts(Support::LOG_TRACE, "GetInfo"),
              (std::vector<std::string>{SOTCLI_SERVICE_THREAD_SAFE_CLIENT_ENTER,
                                        SOTCLI_SERVICE_THREAD_SAFE_CLIENT_LEAVE}));
}

TEST_F(SOTCLIServiceThreadSafeClientTest, StatementOnAClosedConnectionWasNeverSent) {
    LogLineRecorder log(Support::LOG_OFF);
    auto client = Connect(log);
    socket->close();
    hs2::TExecuteStatementReq req;
    req.sessionHandle = opened.sessionHandle;
    req.statement = "SELECT 1";
    hs2::TExecuteStatementResp resp;
    EXPECT_THROW(client->ExecuteStatement(resp, req), SORequestNotSentException);
}

// A request that finds its connection closed goes over one opened anew; where none can be opened it is
// still known as never sent, so that the caller may look for the server elsewhere.
TEST_F(SOTCLIServiceThreadSafeClientTest, RequestThatCouldNotLeaveGoesOverANewConnection) {
    LogLineRecorder log(Support::LOG_OFF);
    int opened = 0;
    bool refuse = false;
    std::shared_ptr<apache::thrift::transport::TSocket> last;
    SOTCLIServiceThreadSafeClient client(
        [&] {
            ++opened;
            if (refuse) {
                throw TTransportException(TTransportException::NOT_OPEN, "refused");
            }
            last = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs2Port());
            auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(last);
            Support::AutoPtr<hs2::TCLIServiceIf> generated(
                new hs2::TCLIServiceClient(ThriftExtension::TEUtils::MakeBinaryProtocol(transport, 0)));
            transport->open();
            return SOTCLIServiceThreadSafeClient::Link{std::move(generated), last};
        },
        &log);
    hs2::TOpenSessionReq open;
    open.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
    hs2::TOpenSessionResp response;
    last->close();
    client.OpenSession(response, open);
    EXPECT_EQ(response.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
    EXPECT_EQ(opened, 2);
    last->close();
    refuse = true;
    EXPECT_THROW(client.OpenSession(response, open), SORequestNotSentException);
    EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace Orvex::SparkODBC
