#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/RecordingLogger.h"
#include "DriverSupport/DSConnectionUtils.h"

namespace Orvex::DriverSupport {
namespace {

using Support::orvex_wstring;

TEST(DSConnectionUtils, RedactsValuesOfSecretLookingNames) {
    const struct {
        const char* name;
        bool hidden;
    } cases[] = {
        {"PWD", true},
        {"EncryptedClientPrivateKeyPWD", true},
        {"javax.jdo.option.ConnectionPassword", true},
        {"hive.server2.keystore.password", true},
        {"Authorization", true},
        {"Cookie", true},
        {"X-Auth-Token", true},
        {"fs.s3a.secret.key", true},
        {"ZKAuthCert", true},
        {"hive.metastore.kerberos.keytab.file", true},
        {"Host", false},
        {"hive.execution.engine", false},
        {"X-Trace", false},
        {"http.header.X-Api-Auth", true},
        {"HTTP.Header.X-Trace", true},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.hidden ? std::string(DSConnectionUtils::REDACTED) : std::string("value"),
                  DSConnectionUtils::RedactForLog(c.name, "value"))
            << c.name;
    }
}

TEST(DSConnectionUtils, LogsSettingsWithoutPasswords) {
    Support::DSIConnSettingRequestMap settings;
    for (const char* key : {"Host", "pwd", "PASSWORD", "http.header.X-Api-Auth", "SSP_hive.server2.token",
                            "EncryptedPWD", "ClientPrivateKeyPassword", "EncryptedClientPrivateKeyPWD"}) {
        settings[orvex_wstring(key)] = Support::Variant(orvex_wstring("v"));
    }
    DSI::Testing::RecordingLogger log(Support::LOG_DEBUG);
    DSConnectionUtils::LogConnectionSettings(log, settings);
    const std::vector<std::string> expected = {
        "DSConnectionUtils::LogConnectionSettings: Host: v",
        "DSConnectionUtils::LogConnectionSettings: http.header.X-Api-Auth: ****",
        "DSConnectionUtils::LogConnectionSettings: SSP_hive.server2.token: ****",
    };
    EXPECT_EQ(expected, log.Lines());

    const std::vector<std::string> excluded = {"HOST"};
    DSI::Testing::RecordingLogger custom(Support::LOG_DEBUG);
    DSConnectionUtils::LogConnectionSettings(custom, settings, &excluded);
    EXPECT_EQ(7u, custom.Lines().size());
    DSI::Testing::RecordingLogger quiet(Support::LOG_INFO);
    DSConnectionUtils::LogConnectionSettings(quiet, settings);
    EXPECT_TRUE(quiet.Lines().empty());
}

}  // namespace
}  // namespace Orvex::DriverSupport
