// DriverObjectsFixture: the driver, an environment and a connection of the driver core, over
// driver-wide settings and a log folder of the test's own.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "DSI/IEnvironment.h"
#include "Driver/Core/SOConnection.h"
#include "Driver/Core/SODriver.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::SparkODBC {

class DriverObjectsFixture : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvex-driver-logs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_logDir = pattern;
        m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nLogLevel=6\nLogPath=" + m_logDir + "\n");
        Support::OrvexSettingReader::Initialize(Support::orvex_wstring(u"Orvex"),
                                                Support::orvex_wstring(u"Driver"));
        Support::OrvexSettingReader::SetErrorMessagesPath(SourceDir() + "/messages");
        m_driver.reset(new SODriver(Support::orvex_wstring(u"Orvex"), Support::orvex_wstring(u"Spark ODBC")));
        m_environment = m_driver->CreateEnvironment();
    }

    void TearDown() override {
        m_environment.reset();
        m_driver.reset();
        Support::OrvexSettingReader::Destroy();
        std::filesystem::remove_all(m_logDir);
    }

    Support::AutoPtr<SOConnection> NewConnection() {
        Support::AutoPtr<DSI::IConnection> connection = m_environment->CreateConnection();
        return Support::AutoPtr<SOConnection>(static_cast<SOConnection*>(connection.release()));
    }

    // Host and port of a server without login or TLS, then the "key=value;..." pairs of extra.
    static Support::DSIConnSettingRequestMap Settings(int port, const std::string& extra = "") {
        Support::DSIConnSettingRequestMap settings;
        const auto set = [&settings](const char* key, const std::string& value) {
            settings[Support::orvex_wstring(key)] = Support::Variant(Support::orvex_wstring(value));
        };
        set("Host", "127.0.0.1");
        set("Port", std::to_string(port));
        set("AuthMech", "0");
        set("ThriftTransport", "0");
        size_t start = 0;
        while (start < extra.size()) {
            const size_t end = std::min(extra.find(';', start), extra.size());
            const std::string pair = extra.substr(start, end - start);
            const size_t equals = pair.find('=');
            set(pair.substr(0, equals).c_str(), pair.substr(equals + 1));
            start = end + 1;
        }
        return settings;
    }

    static std::string SourceDir() {
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    }

    Support::TemporaryRegistry m_registry;
    std::string m_logDir;
    Support::AutoPtr<SODriver> m_driver;
    Support::AutoPtr<DSI::IEnvironment> m_environment;
};

}  // namespace Orvex::SparkODBC
