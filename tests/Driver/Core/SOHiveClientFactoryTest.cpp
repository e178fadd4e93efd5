#include "Driver/Core/SOHiveClientFactory.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveCxnPool.h"
#include "Driver/Core/SOSessionManager.h"
#include "Driver/Core/SOThriftHiveClient.h"
#include "Support/ErrorException.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC::Testing {
namespace {

namespace hs2 = apache::hive::service::cli::thrift;

class SOHiveClientFactoryTest : public TestServer::Testing::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_serverType = SHARK_SERVER2;
        settings.m_authMech = AUTH_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
        factory = std::make_unique<SOHiveClientFactory>(settings, &log, nullptr, nullptr, database, nullptr);
    }
    size_t Count(const std::string& text) const {
        const auto lines = log.Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
    }

    CoreTestLog log{Support::LOG_DEBUG};
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    std::unique_ptr<SOHiveClientFactory> factory;
};

TEST_F(SOHiveClientFactoryTest, ClientsShareOnePoolAndOneSession) {
    Support::AutoPtr<SOHiveClient> first;
    Support::AutoPtr<SOHiveClient> second;
    factory->CreateClient(first, nullptr);
    factory->CreateClient(second, nullptr);
    EXPECT_TRUE(database.ExecuteUseDatabaseStatement("use default", *first, nullptr));
    EXPECT_TRUE(database.ExecuteUseDatabaseStatement("USE `default`", *second, nullptr));
    EXPECT_EQ(Count("Getting new session handle."), 1u);
    EXPECT_EQ(&factory->GetBackendCxnPool(), &factory->GetBackendCxnPool());

    // The replaced client gives its connection back on the way out.
    factory->CreateClient(first, nullptr);
    EXPECT_EQ(Count("Add HS2 connection back to pool."), 1u);
}

TEST_F(SOHiveClientFactoryTest, DestroyingTheFactoryClosesTheSession) {
    hs2::TSessionHandle session;
    {
        auto cxn = factory->GetBackendCxnPool().GetHS2Cxn();
        session = factory->GetSessionManager().GetSession(*cxn->GetCxn());
    }
    factory.reset();
    TestServer::Testing::Connection<hs2::TCLIServiceClient> other(server->Hs2Port());
    hs2::TExecuteStatementReq request;
    request.sessionHandle = session;
    request.statement = "SELECT 1";
    hs2::TExecuteStatementResp reply;
    other->ExecuteStatement(reply, request);
    EXPECT_EQ(reply.status.statusCode, hs2::TStatusCode::INVALID_HANDLE_STATUS);
}

TEST_F(SOHiveClientFactoryTest, ServerTypeOneGetsTheTextRowClient) {
    settings.m_serverType = SHARK_SERVER;
    Support::AutoPtr<SOHiveClient> client;
    factory->CreateClient(client, nullptr);
    EXPECT_NE(dynamic_cast<SOThriftHiveClient*>(client.get()), nullptr);
    EXPECT_TRUE(client->IsRowParsingRequired());
}

}  // namespace
}  // namespace Orvex::SparkODBC::Testing
