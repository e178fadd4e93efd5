#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"
#include "Watchdog.h"

namespace Orvex::TestServer::Testing {
namespace {

class ConcurrentSessionsThreadedTest : public TestServerTest {};

// Sessions on several connections read, write, cancel and close at the same time; each sees its own
// rows and settings.
TEST_F(ConcurrentSessionsThreadedTest, SessionsRunSideBySide) {
    constexpr int kClients = 4;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            try {
                Hs2Session session(server->Hs2Port());
                session.Run("set client.id=" + std::to_string(i));
                const std::string table = "t" + std::to_string(i);
                session.Run("CREATE TABLE " + table + " (v INT)");
                session.Run("INSERT INTO " + table + " VALUES (" + std::to_string(i) + ")");
                for (int round = 0; round < 5; ++round) {
                    auto rows = session.Rows(session.Run("SELECT id FROM bench WHERE id <= 3000"), 700);
                    if (rows.size() != 3000 || rows.back()[0] != "3000") {
                        ++failures;
                    }
                    hs2::TExecuteStatementResp slow = session.Execute("/*+ fault=slow=50 */ SELECT 1", true);
                    hs2::TCancelOperationReq cancel;
                    cancel.operationHandle = slow.operationHandle;
                    hs2::TCancelOperationResp cancelled;
                    session.connection->CancelOperation(cancelled, cancel);
                }
                if (session.Rows(session.Run("SELECT v FROM " + table)) !=
                        std::vector<std::vector<std::string>>{{std::to_string(i)}} ||
                    session.Rows(session.Run("set client.id")) !=
                        std::vector<std::vector<std::string>>{{"client.id=" + std::to_string(i)}}) {
                    ++failures;
                }
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                ++failures;
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(failures.load(), 0);
}

hs2::TOperationState::type StateOf(Hs2Session& session, const hs2::TOperationHandle& operation) {
    hs2::TGetOperationStatusReq req;
    req.operationHandle = operation;
    hs2::TGetOperationStatusResp resp;
    session.connection->GetOperationStatus(resp, req);
    return resp.operationState;
}

// A statement that would run for days, on one session, while other sessions open, read, write and
// close; cancelling it stops it at once, and closing it and its session waits on nothing. Run both
// ways: on the session's own connection thread and on a thread of the operation.
TEST_F(ConcurrentSessionsThreadedTest, SlowStatementHoldsUpNoOtherSessionAndStopsWhenCancelled) {
    constexpr const char* kEndless = "SELECT count(*) FROM bench a CROSS JOIN bench b";
    ::Orvex::Testing::Watchdog watchdog(std::chrono::seconds(60), "slow statement test");
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async ? "async" : "sync");
        Hs2Session slow(server->Hs2Port());
        hs2::TExecuteStatementResp started;
        std::thread runner;
        if (async) {
            started = slow.Execute(kEndless, true);
            ASSERT_EQ(started.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS)
                << started.status.errorMessage;
        } else {
            // The statement's connection is busy until the statement ends: the cancel comes on another.
            runner = std::thread([&] { started = slow.Execute(kEndless, false); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        {
            Hs2Session other(server->Hs2Port());
            EXPECT_EQ(other.Rows(other.Run("SELECT name FROM small WHERE id = 2")),
                      (std::vector<std::vector<std::string>>{{"two"}}));
            const std::string table = async ? "written_async" : "written_sync";
            other.Run("CREATE TABLE " + table + " (v INT)");
            other.Run("INSERT INTO " + table + " VALUES (7)");
            other.Run("DROP TABLE " + table);
        }

        Hs2Session canceller(server->Hs2Port());
        if (async) {
            hs2::TCancelOperationReq cancel;
            cancel.operationHandle = started.operationHandle;
            hs2::TCancelOperationResp cancelled;
            canceller.connection->CancelOperation(cancelled, cancel);
            EXPECT_EQ(cancelled.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
            EXPECT_EQ(StateOf(canceller, started.operationHandle), hs2::TOperationState::CANCELED_STATE);
            hs2::TCloseOperationReq close;
            close.operationHandle = started.operationHandle;
            hs2::TCloseOperationResp closed;
            canceller.connection->CloseOperation(closed, close);
            EXPECT_EQ(closed.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        } else {
            // The client waits on its call: closing its session from elsewhere must end the statement.
            hs2::TCloseSessionReq close;
            close.sessionHandle = slow.handle;
            hs2::TCloseSessionResp closed;
            canceller.connection->CloseSession(closed, close);
            EXPECT_EQ(closed.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
            runner.join();
            EXPECT_NE(started.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS);
        }
        // The server still takes new sessions and statements.
        Hs2Session after(server->Hs2Port());
        EXPECT_EQ(after.Rows(after.Run("SELECT count(*) FROM small")),
                  (std::vector<std::vector<std::string>>{{"3"}}));
    }
}

}  // namespace
}  // namespace Orvex::TestServer::Testing
