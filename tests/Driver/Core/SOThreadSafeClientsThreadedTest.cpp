// Several statements share one connection from several threads: each thread-safe client must keep
// every request and its reply together.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "Driver/Core/SOThriftHiveClient.h"
#include "Driver/Core/SOThriftHiveThreadSafeClient.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;
using Testing::LogLineRecorder;

constexpr int THREADS = 4;
constexpr int ROUNDS = 10;

std::shared_ptr<apache::thrift::protocol::TBinaryProtocol> Protocol(int port) {
    auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", port);
    socket->setRecvTimeout(20000);
    return std::make_shared<apache::thrift::protocol::TBinaryProtocol>(
        std::make_shared<apache::thrift::transport::TBufferedTransport>(socket));
}

class SOThreadSafeClientsThreadedTest : public TestServer::Testing::TestServerTest {};

TEST_F(SOThreadSafeClientsThreadedTest, StatementsOfManyThreadsShareOneHiveServer2Connection) {
    LogLineRecorder log(Support::LOG_TRACE);
    auto protocol = Protocol(server->Hs2Port());
    protocol->getTransport()->open();
    SOTCLIServiceThreadSafeClient client(std::make_unique<hs2::TCLIServiceClient>(protocol), &log);
    hs2::TOpenSessionReq open;
    open.client_protocol = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8;
    hs2::TOpenSessionResp session;
    client.OpenSession(session, open);

    std::vector<std::thread> threads;
    std::vector<int> good(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; ++round) {
                hs2::TExecuteStatementReq req;
                req.sessionHandle = session.sessionHandle;
                req.statement = "SELECT " + std::to_string(t * 1000 + round);
                hs2::TExecuteStatementResp executed;
                client.ExecuteStatement(executed, req);
                hs2::TFetchResultsReq fetch;
                fetch.operationHandle = executed.operationHandle;
                fetch.orientation = hs2::TFetchOrientation::FETCH_NEXT;
                fetch.maxRows = 10;
                hs2::TFetchResultsResp rows;
                client.FetchResults(rows, fetch);
                const auto& columns = rows.results.columns;
                const int64_t want = t * 1000 + round;
                if (columns.size() == 1 &&
                    ((columns[0].i32Val.values == std::vector<int32_t>{static_cast<int32_t>(want)}) ||
                     (columns[0].i64Val.values == std::vector<int64_t>{want}))) {
                    ++good[t];
                }
                hs2::TCloseOperationReq close;
                close.operationHandle = executed.operationHandle;
                hs2::TCloseOperationResp closed;
                client.CloseOperation(closed, close);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(good, std::vector<int>(THREADS, ROUNDS));
    // The profile lines of one call are never split by another call's.
    std::string previous;
    for (const auto& line : log.Lines()) {
        if (line.text == "+++++ profile enter +++++" || line.text == "+++++ profile leave +++++") {
            EXPECT_NE(line.text, previous);
            previous = line.text;
        }
    }
}

TEST_F(SOThreadSafeClientsThreadedTest, MetastoreCallsOfManyThreadsShareOneHiveServer1Connection) {
    LogLineRecorder log(Support::LOG_DEBUG);
    auto protocol = Protocol(server->Hs1Port());
    SOThriftHiveThreadSafeClient client(protocol, &log);
    protocol->getTransport()->open();
    std::vector<std::string> expected;
    client.get_all_tables(expected, "default");
    ASSERT_FALSE(expected.empty());

    std::vector<std::thread> threads;
    std::vector<int> good(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; ++round) {
                std::vector<std::string> tables;
                client.get_all_tables(tables, "default");
                good[t] += tables == expected ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(good, std::vector<int>(THREADS, ROUNDS));
}

// Each thread's statement client runs and reads a query ROUNDS times; every round must see every row.
template <class MakeClient>
void RunStatementsOnThreads(MakeClient&& makeClient) {
    std::vector<std::thread> threads;
    std::vector<int> good(THREADS, 0);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            auto client = makeClient();
            for (int round = 0; round < ROUNDS; ++round) {
                auto context =
                    client->CreateQueryContext("SELECT id FROM small", nullptr, false, nullptr, nullptr);
                client->Execute(*context);
                SORowBlock block;
                int64_t rows = 0;
                for (client->FetchNext(block, *context); block.hasRows; client->FetchNext(block, *context)) {
                    rows += block.rowCount;
                }
                client->ThrowOnFetchFailure(block);
                good[t] += rows == 3 ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(good, std::vector<int>(THREADS, ROUNDS));
}

TEST_F(SOThreadSafeClientsThreadedTest, StatementsOfOneConnectionRunOnManyThreads) {
    LogLineRecorder log(Support::LOG_OFF);
    SOConnectionSettings settings;
    settings.m_host = "127.0.0.1";
    settings.m_thriftTransport = TRANSPORT_BINARY;
    settings.m_authMech = AUTH_NONE;
    settings.m_rowsFetchedPerBlock = 1;
    {
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        SOCurrentDatabaseManager database(&log, settings);
        SOHiveCxnPool pool(settings, &log, nullptr, database);
        SOSessionManager sessions(&log, settings, pool, database, nullptr);
        RunStatementsOnThreads([&] {
            return std::make_unique<SOTCLIServiceClient>(&log, settings, nullptr, nullptr, &pool, &sessions);
        });
    }
    settings.m_port = static_cast<uint16_t>(server->Hs1Port());
    settings.m_serverType = SHARK_SERVER;
    SOCurrentDatabaseManager database(&log, settings);
    SOHiveCxnPool pool(settings, &log, nullptr, database);
    RunStatementsOnThreads(
        [&] { return std::make_unique<SOThriftHiveClient>(&log, settings, nullptr, nullptr, &pool); });
}

}  // namespace
}  // namespace Orvex::SparkODBC
