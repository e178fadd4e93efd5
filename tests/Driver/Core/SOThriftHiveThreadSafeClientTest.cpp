#include "Driver/Core/SOThriftHiveThreadSafeClient.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "Driver/Core/LogLineRecorder.h"
#include "TestServer/TestServerClients.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::LogLineRecorder;

const std::string SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_ENTER = "+++++ profile enter +++++";
const std::string SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_LEAVE = "+++++ profile leave +++++";

class SOThriftHiveThreadSafeClientTest : public TestServer::Testing::TestServerTest {
protected:
    std::unique_ptr<SOThriftHiveThreadSafeClient> Connect(LogLineRecorder& log) {
        auto socket = std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", server->Hs1Port());
        auto transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
        auto client = std::make_unique<SOThriftHiveThreadSafeClient>(
            std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport), &log);
        client->getInputProtocol()->getTransport()->open();
        return client;
    }
};

TEST_F(SOThriftHiveThreadSafeClientTest, FetchNLinesByLevel) {
    const struct {
        Support::LogLevel level;
        std::vector<std::string> debug;
        std::vector<std::string> trace;
    } cases[] = {{Support::LOG_INFO, {}, {}},
                 {Support::LOG_DEBUG, {"\n    numRows = 10000"}, {}},
                 {Support::LOG_TRACE,
                  {"\n    numRows = 10000"},
                  {SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_ENTER, SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_LEAVE}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LogLineRecorder log(c.level);
        auto client = Connect(log);
        client->execute("SELECT id FROM small");
        log.Clear();
        std::vector<std::string> rows;
        client->fetchN(rows, 10000);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(log.Texts(Support::LOG_DEBUG, "fetchN"), c.debug);
        EXPECT_EQ(log.Texts(Support::LOG_TRACE, "fetchN"), c.trace);
    }
}

TEST_F(SOThriftHiveThreadSafeClientTest, FailingExecuteLeavesTheLockFreeForClean) {
    LogLineRecorder log(Support::LOG_TRACE);
    auto client = Connect(log);
    EXPECT_THROW(client->execute("SELECT * FROM no_such_table"), Apache::Hadoop::Hive::HiveServerException);
    EXPECT_EQ(log.Texts(Support::LOG_TRACE, "execute"),
              (std::vector<std::string>{SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_ENTER,
                                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_LEAVE}));
    client->clean();
    EXPECT_EQ(log.Texts(Support::LOG_TRACE, "clean"),
              (std::vector<std::string>{SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_ENTER,
                                        SO_THRIFT_HIVE_THREAD_SAFE_CLIENT_LEAVE}));
    std::vector<std::string> tables;
    client->get_all_tables(tables, "default");
    EXPECT_EQ(log.Texts(Support::LOG_DEBUG, "get_all_tables"),
              std::vector<std::string>{"\n    db_name = default"});
}

}  // namespace
}  // namespace Orvex::SparkODBC
