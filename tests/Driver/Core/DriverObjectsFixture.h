// DriverObjectsFixture: the driver, an environment and a connection of the driver core, over
// driver-wide settings and a log folder of the test's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "DSI/IEnvironment.h"
#include "Driver/Core/SOConnection.h"
#include "Driver/Core/SODriver.h"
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

    static std::string SourceDir() {
        return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    }

    Support::TemporaryRegistry m_registry;
    std::string m_logDir;
    Support::AutoPtr<SODriver> m_driver;
    Support::AutoPtr<DSI::IEnvironment> m_environment;
};

}  // namespace Orvex::SparkODBC
