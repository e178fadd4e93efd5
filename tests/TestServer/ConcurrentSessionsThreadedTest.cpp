#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestServer/TestServerClients.h"

namespace Orvex::TestServer::Testing {
namespace {

class ConcurrentSessionsThreadedTest : public TestServerTest {};

// Sessions on several connections read, write, cancel and close at the same time over the one
// shared SQLite connection; each sees its own rows and settings.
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

}  // namespace
}  // namespace Orvex::TestServer::Testing
