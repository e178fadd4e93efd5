// The prefetch thread against the test server: blocks handed over in order and once, the end of the data,
// a failed fetch that ends the result, and destruction at every point of the hand-over. A watchdog ends
// the program should a hand-over ever hang.
#include "Driver/DataEngine/SOFetchThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/OperationCanceledException.h"
#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOTCLIServiceClient.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServer.h"
#include "Watchdog.h"

namespace Orvex::SparkODBC {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

// First-column values of a block, columnar or row-based, INT or BIGINT.
std::vector<int64_t> FetchThreadIds(const SORowBlock& block) {
    const hs2::TRowSet& rows = block.fetchResponse.results;
    std::vector<int64_t> ids;
    if (!rows.columns.empty()) {
        ids.assign(rows.columns[0].i32Val.values.begin(), rows.columns[0].i32Val.values.end());
        ids.insert(ids.end(), rows.columns[0].i64Val.values.begin(), rows.columns[0].i64Val.values.end());
        return ids;
    }
    for (const hs2::TRow& row : rows.rows) {
        const hs2::TColumnValue& value = row.colVals[0];
        ids.push_back(value.__isset.i32Val ? value.i32Val.value : value.i64Val.value);
    }
    return ids;
}

class SOFetchThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestServer::ServerOptions options;
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_authMech = AUTH_NONE;
        settings.m_serverType = SHARK_SERVER2;
        settings.m_hiveMajorVersion = 1;
        settings.m_hiveMinorVersion = 2;
        settings.m_isHiveVersionKnown = true;
        settings.m_rowsFetchedPerBlock = 1;
        database = std::make_unique<SOCurrentDatabaseManager>(&log, settings);
        pool = std::make_unique<SOHiveCxnPool>(settings, &log, nullptr, *database);
        sessions = std::make_unique<SOSessionManager>(&log, settings, *pool, *database, nullptr);
        client = std::make_unique<SOTCLIServiceClient>(&log, settings, nullptr, nullptr, pool.get(),
                                                       sessions.get());
        client->TestConnection();
        client->TestConnection();
    }

    void TearDown() override {
        client.reset();
        sessions.reset();
        pool.reset();
        server->Stop();
    }

    Support::AutoPtr<SOHiveQueryContext> Executed(const std::string& sql) {
        Support::AutoPtr<SOHiveQueryContext> context =
            client->CreateQueryContext(sql, &cancel, false, nullptr, nullptr);
        client->Execute(*context);
        return context;
    }

    Orvex::Testing::Watchdog watchdog{std::chrono::seconds(60), "prefetch thread test"};
    Testing::CoreTestLog log{Support::LOG_OFF};
    SOConnectionSettings settings;
    std::atomic<bool> cancel{false};
    std::unique_ptr<TestServer::TestServer> server;
    std::unique_ptr<SOCurrentDatabaseManager> database;
    std::unique_ptr<SOHiveCxnPool> pool;
    std::unique_ptr<SOSessionManager> sessions;
    std::unique_ptr<SOTCLIServiceClient> client;
};

TEST_F(SOFetchThreadTest, HandsOverEveryBlockOnceThenEndsForGood) {
    struct FetchThreadCase {
        const char* sql;
        std::vector<int64_t> ids;
    };
    const FetchThreadCase cases[] = {
        {"SELECT id FROM small WHERE id > 3", {}},
        {"SELECT id FROM small WHERE id = 2", {2}},
        {"SELECT id FROM small ORDER BY id", {1, 2, 3}},
    };
    for (const FetchThreadCase& c : cases) {
        SCOPED_TRACE(c.sql);
        Support::AutoPtr<SOHiveQueryContext> context = Executed(c.sql);
        SOFetchThread thread(*context, *client, &log);
        thread.Start();
        std::vector<int64_t> ids;
        while (SORowBlock* block = thread.GetNextBlock()) {
            EXPECT_EQ(block->rowCount, 1);
            for (int64_t id : FetchThreadIds(*block)) {
                ids.push_back(id);
            }
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(thread.GetNextBlock(), nullptr);
    }
}

// The connection closes when the third block is asked for: two blocks, then the error, then the same
// error at every later call, never a replayed block or a wait.
TEST_F(SOFetchThreadTest, FailedFetchEndsTheResultAfterTheEarlierBlocks) {
    Support::AutoPtr<SOHiveQueryContext> context =
        Executed("/*+ fault=drop-mid-fetch=2 */ SELECT id FROM small ORDER BY id");
    SOFetchThread thread(*context, *client, &log);
    thread.Start();
    for (int64_t expected : {1, 2}) {
        SORowBlock* block = thread.GetNextBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(FetchThreadIds(*block), std::vector<int64_t>{expected});
    }
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        EXPECT_THROW(thread.GetNextBlock(), Support::ErrorException);
    }
}

// A cancel stops the thread before its next server call; the application learns of it as a cancel, never
// as an end of the data, and at every later call.
TEST_F(SOFetchThreadTest, CancelEndsTheResultAsCancelled) {
    Support::AutoPtr<SOHiveQueryContext> context = Executed("SELECT id FROM small ORDER BY id");
    SOFetchThread thread(*context, *client, &log);
    thread.Start();
    ASSERT_NE(thread.GetNextBlock(), nullptr);
    cancel.store(true);
    // The block already fetched ahead may still come; after it, the cancel.
    int blocks = 0;
    try {
        while (thread.GetNextBlock() != nullptr) {
            ++blocks;
        }
        ADD_FAILURE() << "the data ended instead";
    } catch (const DSI::OperationCanceledException&) {
    }
    EXPECT_LE(blocks, 1);
    EXPECT_THROW(thread.GetNextBlock(), DSI::OperationCanceledException);
}

// Destroyed while the thread waits for permission, before it started, and right after it started.
TEST_F(SOFetchThreadTest, DestructionNeverWaitsForAPermissionThatWillNotCome) {
    Support::AutoPtr<SOHiveQueryContext> context = Executed("SELECT id FROM small ORDER BY id");
    {
        SOFetchThread thread(*context, *client, &log);
        thread.Start();
        ASSERT_NE(thread.GetNextBlock(), nullptr);
    }
    { SOFetchThread never(*context, *client, &log); }
    {
        SOFetchThread started(*context, *client, &log);
        started.Start();
    }
}

// The application reads each block while the thread fills the other: many blocks, each read whole.
TEST_F(SOFetchThreadTest, ReadsOneBlockWhileTheNextIsFetched) {
    settings.m_rowsFetchedPerBlock = 7;
    Support::AutoPtr<SOHiveQueryContext> context = Executed(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) SELECT i FROM n");
    SOFetchThread thread(*context, *client, &log);
    thread.Start();
    int64_t next = 1;
    while (SORowBlock* block = thread.GetNextBlock()) {
        for (int64_t id : FetchThreadIds(*block)) {
            ASSERT_EQ(id, next++);
        }
    }
    EXPECT_EQ(next, 501);
}

}  // namespace
}  // namespace Orvex::SparkODBC
