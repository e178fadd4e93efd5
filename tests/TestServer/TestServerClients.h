// Clients of the test server for its tests: the generated Thrift clients over a loopback socket, and
// a server started in-process per test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "TCLIService.h"
#include "TestServer/TestServer.h"
#include "ThriftHive.h"

namespace Orvex::TestServer::Testing {

namespace hs2 = apache::hive::service::cli::thrift;

template <class Client>
struct Connection {
    std::shared_ptr<apache::thrift::transport::TSocket> socket;
    std::shared_ptr<apache::thrift::transport::TTransport> transport;
    std::unique_ptr<Client> client;

    explicit Connection(int port) {
        socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", port);
        socket->setRecvTimeout(20000);
        transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
        client =
            std::make_unique<Client>(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
        transport->open();
    }
    Client* operator->() { return client.get(); }
};

// A HiveServer2 session on its own connection, with the calls the tests repeat.
class Hs2Session {
public:
    Hs2Session(int port,
               hs2::TProtocolVersion::type version = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8)
        : connection(port) {
        hs2::TOpenSessionReq req;
        req.client_protocol = version;
        req.__set_username("tester");
        connection->OpenSession(opened, req);
        EXPECT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << opened.status.errorMessage;
        handle = opened.sessionHandle;
    }

    hs2::TExecuteStatementResp Execute(const std::string& sql, bool async = false) {
        hs2::TExecuteStatementReq req;
        req.sessionHandle = handle;
        req.statement = sql;
        req.__set_runAsync(async);
        hs2::TExecuteStatementResp resp;
        connection->ExecuteStatement(resp, req);
        return resp;
    }

    // Runs a statement that must succeed and returns its operation.
    hs2::TOperationHandle Run(const std::string& sql) {
        hs2::TExecuteStatementResp resp = Execute(sql);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS)
            << sql << ": " << resp.status.errorMessage;
        return resp.operationHandle;
    }

    hs2::TFetchResultsResp Fetch(
        const hs2::TOperationHandle& operation, int64_t maxRows,
        hs2::TFetchOrientation::type orientation = hs2::TFetchOrientation::FETCH_NEXT) {
        hs2::TFetchResultsReq req;
        req.operationHandle = operation;
        req.orientation = orientation;
        req.maxRows = maxRows;
        hs2::TFetchResultsResp resp;
        connection->FetchResults(resp, req);
        return resp;
    }

    hs2::TTableSchema Schema(const hs2::TOperationHandle& operation) {
        hs2::TGetResultSetMetadataReq req;
        req.operationHandle = operation;
        hs2::TGetResultSetMetadataResp resp;
        connection->GetResultSetMetadata(resp, req);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << resp.status.errorMessage;
        return resp.schema;
    }

    // Every row of a result as text cells ("NULL" for NULL), whichever form the blocks take.
    std::vector<std::vector<std::string>> Rows(const hs2::TOperationHandle& operation,
                                               int64_t maxRows = 1000);

    Connection<hs2::TCLIServiceClient> connection;
    hs2::TOpenSessionResp opened;
    hs2::TSessionHandle handle;
};

// A server started for one test and stopped after it.
class TestServerTest : public ::testing::Test {
protected:
    void SetUp() override { StartServer(ServerOptions()); }
    void StartServer(const ServerOptions& options) {
        server = std::make_unique<TestServer>(options);
        server->Start();
    }

    std::unique_ptr<TestServer> server;
};

}  // namespace Orvex::TestServer::Testing
