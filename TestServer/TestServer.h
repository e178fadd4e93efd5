// TestServer: the bundled HiveServer2 and HiveServer1 server over SQLite, serving on loopback on
// threads of its own until stopped.
#pragma once

#include <memory>
#include <thread>

#include "TestServer/ServerOptions.h"

namespace apache::thrift::server {
class TServer;
}

namespace Orvex::TestServer {

class Database;
class Hs2Backend;
class StatementRunner;
class WebHdfsServer;
class WebHdfsStore;

class TestServer {
public:
    explicit TestServer(ServerOptions options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Returns once both ports listen; throws when a port cannot be bound.
    void Start();
    // Stops accepting, closes every connection and waits for the serving threads.
    void Stop();

    int Hs2Port() const { return m_hs2Port; }
    int Hs1Port() const { return m_hs1Port; }
    // Null unless the options ask for the WebHDFS endpoint.
    WebHdfsServer* WebHdfs() const { return m_webHdfs.get(); }
    // The files of the server's HDFS; valid between Start and Stop.
    WebHdfsStore& Hdfs() const;
    // HiveServer2 operations open on the server, for tests of clients that must close theirs.
    size_t OpenOperationCount() const;

private:
    ServerOptions m_options;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<StatementRunner> m_runner;
    std::unique_ptr<Hs2Backend> m_backend;
    std::unique_ptr<WebHdfsServer> m_webHdfs;
    std::shared_ptr<apache::thrift::server::TServer> m_hs2;
    std::shared_ptr<apache::thrift::server::TServer> m_hs1;
    std::thread m_hs2Thread;
    std::thread m_hs1Thread;
    int m_hs2Port = 0;
    int m_hs1Port = 0;
};

}  // namespace Orvex::TestServer
