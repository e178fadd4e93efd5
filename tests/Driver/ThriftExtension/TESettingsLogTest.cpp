#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/RecordingLogger.h"
#include "Driver/ThriftExtension/TESettings.h"

namespace Orvex::ThriftExtension {
namespace {

TEST(TESettingsLog, ShowsTransportSettingsButNoSecrets) {
    TESettings settings;
    settings.m_password = "hunter2";
    settings.m_httpBasicCredentials = "dTpodW50ZXIy";
    settings.m_httpAuthType = HTTP_BASIC;
    settings.m_httpPath = "/cliservice";
    settings.m_httpHeaders = {{"Cookie", "sid=1"}, {"X-Api-Auth", "apikey-77"}};
    settings.SetSessionCookie("h", "1", "JSESSIONID=2");
    DSI::Testing::RecordingLogger log(Support::LOG_DEBUG);
    settings.LogSettings(log);

    std::string all;
    for (const std::string& line : log.Lines()) {
        all += line + "\n";
    }
    EXPECT_NE(std::string::npos, all.find("m_httpPath: /cliservice\n"));
    EXPECT_NE(std::string::npos, all.find("m_httpAuthType: BASIC\n"));
    EXPECT_NE(std::string::npos, all.find("   X-Api-Auth=****\n"));
    EXPECT_NE(std::string::npos, all.find("   Cookie=****\n"));
    for (const char* secret : {"hunter2", "dTpodW50ZXIy", "sid=1", "JSESSIONID", "apikey-77"}) {
        EXPECT_EQ(std::string::npos, all.find(secret)) << secret;
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension
