// Equipment of the temporary-table tests: the test server with its WebHDFS endpoint, the driver
// objects a statement needs, and the connection-side objects a temporary table lives among, as a
// connection would make them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/ColumnBuilder.h"
#include "Driver/Core/CoreTestSupport.h"
#include "Driver/Core/DriverObjectsFixture.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveClientFactory.h"
#include "Driver/DataEngine/HDFSFileManager.h"
#include "Driver/DataEngine/SOHiveTemporaryTable.h"
#include "Driver/DataEngine/SOTempTableMetadataCache.h"
#include "Driver/DataEngine/SOTemporaryTableManager.h"
#include "TestServer/TestServerClients.h"
#include "TestServer/WebHdfsServer.h"
#include "TestServer/WebHdfsStore.h"

namespace Orvex::SparkODBC::Testing {

constexpr const char* kTempTableGuid = "0123456789abcdef0123456789abcdef";

class TempTableFixture : public DriverObjectsFixture {
protected:
    void SetUp() override {
        DriverObjectsFixture::SetUp();
        TestServer::ServerOptions options;
        options.webHdfsPort = 0;
        server = std::make_unique<TestServer::TestServer>(options);
        server->Start();
        settings.m_host = "127.0.0.1";
        settings.m_port = static_cast<uint16_t>(server->Hs2Port());
        settings.m_serverType = SHARK_SERVER2;
        settings.m_authMech = AUTH_NONE;
        settings.m_thriftTransport = TRANSPORT_BINARY;
        settings.m_userName = "alice";
        settings.m_socketTimeout = 5;
        settings.m_tempTableSessionId = kTempTableGuid;
        UseHiveVersion(1, 2);
        factory = std::make_unique<SOHiveClientFactory>(settings, &log, nullptr, nullptr, database, nullptr);
        factory->CreateClient(client, nullptr);
        hdfs = std::make_unique<HDFSFileManager>("127.0.0.1:" + std::to_string(server->WebHdfs()->Port()),
                                                 settings, log);
        manager = std::make_unique<SOTemporaryTableManager>(settings, *factory, *hdfs, log);
        cache = std::make_unique<SOTempTableMetadataCache>(*client, settings, &log, *manager);
        session = std::make_unique<TestServer::Testing::Hs2Session>(server->Hs2Port());
    }

    void TearDown() override {
        session.reset();
        cache.reset();
        manager.reset();
        hdfs.reset();
        client.reset();
        factory.reset();
        server.reset();
        DriverObjectsFixture::TearDown();
    }

    void UseHiveVersion(uint16_t major, uint16_t minor) {
        settings.m_hiveMajorVersion = major;
        settings.m_hiveMinorVersion = minor;
    }

    // Makes "#t" (a STRING, b INT) in `default`.
    void CreateTempTable(const std::string& name = "#t") {
        static constexpr DSI::Testing::ColumnSpec kTempTableColumns[] = {
            {DSI::Testing::kVarChar, u"a", 100},
            {DSI::Testing::kInteger, u"b", 0},
        };
        auto columns = DSI::Testing::MakeColumns(kTempTableColumns);
        manager->CreateTable("default", name, *columns, *cache, *client);
    }

    // Writes one row as the engine's table object does: each field escaped, NULL as \N, each
    // followed by the field terminator.
    void WriteRow(SOLockedHiveTemporaryTable& table, const std::vector<std::optional<std::string>>& cells) {
        std::string line;
        for (const auto& cell : cells) {
            if (cell) {
                SOHiveTemporaryTable::AppendEscapedField(cell->data(), cell->size(), '\t', line);
            } else {
                line += SOHiveTemporaryTable::NULL_FIELD;
            }
            line += '\t';
        }
        table->AppendRowText(line);
    }

    std::string BackendName(const std::string& name = "#t") {
        return manager->GetLockedBackendTemporaryTable("default", name)->GetBackendTableName();
    }

    std::vector<std::vector<std::string>> ServerRows(const std::string& sql) {
        return session->Rows(session->Run(sql));
    }

    std::vector<std::string> ServerTables() {
        std::vector<std::string> names;
        for (const auto& row : ServerRows("SHOW TABLES")) {
            names.push_back(row.at(0));
        }
        return names;
    }

    TestServer::WebHdfsStore& Hdfs() { return server->Hdfs(); }

    std::unique_ptr<TestServer::TestServer> server;
    CoreTestLog log{Support::LOG_DEBUG};
    SOConnectionSettings settings;
    SOCurrentDatabaseManager database{&log, settings};
    std::unique_ptr<SOHiveClientFactory> factory;
    Support::AutoPtr<SOHiveClient> client;
    std::unique_ptr<HDFSFileManager> hdfs;
    std::unique_ptr<SOTemporaryTableManager> manager;
    std::unique_ptr<SOTempTableMetadataCache> cache;
    std::unique_ptr<TestServer::Testing::Hs2Session> session;
};

}  // namespace Orvex::SparkODBC::Testing
