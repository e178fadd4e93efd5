#include "Driver/Setup/QuarnDSNConfiguration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "Platform/Installer.h"
#include "Platform/PrivateOdbcIni.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::Quarn {
namespace {

using Platform::Installer;
using Platform::Testing::PrivateOdbcIni;
using SparkODBC::Testing::LogLineRecorder;
using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;
using Keys = std::set<std::string>;

orvex_wstring W(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

std::string N(const orvex_wstring& text) {
    return text.IsNull() ? "<NULL>" : text.GetAsEncodedString(Support::ENC_UTF8);
}

// key=value lines of one section of an odbc.ini text, as the installer wrote them.
std::vector<std::pair<std::string, std::string>> SectionLines(const std::string& text,
                                                              const std::string& section) {
    std::vector<std::pair<std::string, std::string>> lines;
    bool inSection = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            inSection = line == "[" + section + "]";
        } else if (inSection && line.find('=') != std::string::npos) {
            lines.emplace_back(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
        }
    }
    return lines;
}

Keys SectionKeys(const std::string& text, const std::string& section) {
    Keys keys;
    for (const auto& line : SectionLines(text, section)) {
        keys.insert(line.first);
    }
    return keys;
}

std::string SectionValue(const std::string& text, const std::string& section, const std::string& key) {
    for (const auto& line : SectionLines(text, section)) {
        if (line.first == key) {
            return line.second;
        }
    }
    return "<absent>";
}

std::string Setting(const DSIConnSettingRequestMap& map, const char* key) {
    auto found = map.find(W(key));
    return found == map.end() ? "<absent>" : N(found->second.GetWStringValue());
}

Keys MapKeys(const DSIConnSettingRequestMap& map) {
    Keys keys;
    for (const auto& entry : map) {
        keys.insert(N(entry.first));
    }
    return keys;
}

Keys Union(Keys keys, const Keys& more) {
    keys.insert(more.begin(), more.end());
    return keys;
}

// Private odbc.ini files, driver-wide settings and pass phrase, and a recording setup log.
class DsnConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    std::string User() const { return PrivateOdbcIni::Read(m_ini.UserPath()); }
    std::string System() const { return PrivateOdbcIni::Read(m_ini.SystemPath()); }

    // A configuration with every setting given a value of its own, so that Save writes each key its
    // rules allow.
    void FillEverything(QuarnDSNConfiguration& configuration, const std::string& dsn) {
        configuration.SetDsn(W(dsn));
        for (int index = 0; index < QuarnDSNConfiguration::DRIVER; ++index) {
            m_setters[index](configuration, W("v" + std::to_string(index)));
        }
        configuration.SetSparkServerType(W("3"));
        configuration.SetAuthMech(W("3"));
        configuration.SetThriftTransport(W("2"));
        configuration.SetSSL(W("1"));
        configuration.SetTwoWaySSL(W("1"));
        configuration.SetPassword(W("secret"));
        configuration.SetClientPrivateKeyPassword(W("key secret"));
        configuration.SetSavePassword(true);
        configuration.SetSaveClientKeyPassword(true);
        configuration.SetHTTPPath(W("cliservice"));
        configuration.GetHttpPropertySet().GetEntries()[W("X-Trace")] = W("1");
        configuration.GetServerSidePropertySet().GetEntries()[W("mapred.queue")] = W("q");
        configuration.SetLCaseSspKeyName(W("1"));
        configuration.SetApplySSPWithQueries(W("0"));
    }

    PrivateOdbcIni m_ini;
    Support::TemporaryRegistry m_registry;
    LogLineRecorder m_log;
    const orvex_wstring m_driver = W("Orvex Spark ODBC Driver");
    // Indexed by setting, up to Driver.
    const std::vector<std::function<void(QuarnDSNConfiguration&, const orvex_wstring&)>> m_setters = {
        &QuarnDSNConfiguration::SetDescription,
        &QuarnDSNConfiguration::SetHost,
        &QuarnDSNConfiguration::SetPort,
        &QuarnDSNConfiguration::SetSchema,
        &QuarnDSNConfiguration::SetDefaultStringColumnLength,
        &QuarnDSNConfiguration::SetBinaryColumnLength,
        &QuarnDSNConfiguration::SetDecimalColumnScale,
        &QuarnDSNConfiguration::SetFastSQLPrepare,
        &QuarnDSNConfiguration::SetRowsFetchedPerBlock,
        &QuarnDSNConfiguration::SetUseNativeQuery,
        &QuarnDSNConfiguration::SetUseOnlySSPI,
        &QuarnDSNConfiguration::SetShowSystemTable,
        &QuarnDSNConfiguration::SetUseUnicodeSqlCharacterTypes,
        &QuarnDSNConfiguration::SetFixUnquotedDefaultSchemaNameInQuery,
        &QuarnDSNConfiguration::SetSparkServerType,
        &QuarnDSNConfiguration::SetUID,
        &QuarnDSNConfiguration::SetDelegationUID,
        &QuarnDSNConfiguration::SetPassword,
        &QuarnDSNConfiguration::SetAuthMech,
        &QuarnDSNConfiguration::SetKrbHostFQDN,
        &QuarnDSNConfiguration::SetKrbRealm,
        &QuarnDSNConfiguration::SetKrbServiceName,
        &QuarnDSNConfiguration::SetSocketTimeout,
        &QuarnDSNConfiguration::SetCAIssuedCertNamesMismatch,
        &QuarnDSNConfiguration::SetTrustedCerts,
        &QuarnDSNConfiguration::SetAsyncExecPollInterval,
        &QuarnDSNConfiguration::SetEnableTempTable,
        &QuarnDSNConfiguration::SetWebHDFSHost,
        &QuarnDSNConfiguration::SetWebHDFSPort,
        &QuarnDSNConfiguration::SetHDFSUser,
        &QuarnDSNConfiguration::SetHDFSTempTableDir,
        &QuarnDSNConfiguration::SetTempTableTTL,
        &QuarnDSNConfiguration::SetDriverConfigTakePrecedence,
        &QuarnDSNConfiguration::SetEnableAsyncExec,
        &QuarnDSNConfiguration::SetGetTablesWithQuery,
        &QuarnDSNConfiguration::SetZKNamespace,
        &QuarnDSNConfiguration::SetThriftTransport,
        &QuarnDSNConfiguration::SetSSL,
        &QuarnDSNConfiguration::SetAllowSelfSignedServerCert,
        &QuarnDSNConfiguration::SetTwoWaySSL,
        &QuarnDSNConfiguration::SetClientCert,
        &QuarnDSNConfiguration::SetClientPrivateKey,
        &QuarnDSNConfiguration::SetClientPrivateKeyPassword,
        &QuarnDSNConfiguration::SetServiceDiscoveryMode,
        &QuarnDSNConfiguration::SetHTTPPath,
        &QuarnDSNConfiguration::SetLCaseSspKeyName,
        &QuarnDSNConfiguration::SetApplySSPWithQueries,
    };
};

// What Save writes, from the rules for server type, mechanism, TLS and two-way TLS.
Keys ExpectedSavedKeys(int serverType, int authMech, bool tls, bool twoWay) {
    Keys keys = {"Driver",
                 "DESCRIPTION",
                 "Host",
                 "Schema",
                 "DefaultStringColumnLength",
                 "BinaryColumnLength",
                 "DecimalColumnScale",
                 "FastSQLPrepare",
                 "RowsFetchedPerBlock",
                 "ShowSystemTable",
                 "UseNativeQuery",
                 "UseUnicodeSqlCharacterTypes",
                 "FixUnquotedDefaultSchemaNameInQuery",
                 "DriverConfigTakePrecedence",
                 "SocketTimeout",
                 "LCaseSspKeyName",
                 "ApplySSPWithQueries",
                 "SSP_mapred.queue",
                 "SparkServerType",
                 "Port"};
    if (serverType == 1) {
        return keys;
    }
    keys = Union(keys, {"AuthMech", "ThriftTransport", "HTTPPath", "http.header.X-Trace", "SSL",
                        "EnableAsyncExec", "AsyncExecPollInterval", "GetTablesWithQuery", "UseOnlySSPI",
                        "ServiceDiscoveryMode", "ZKNamespace", "DelegationUID"});
    if (authMech == 2 || authMech == 3 || authMech == 5 || authMech == 6) {
        keys.insert("UID");
    }
    if (authMech == 3 || authMech == 5 || authMech == 6) {
        keys.insert("EncryptedPWD");
    }
    if (authMech == 1) {
        keys = Union(keys, {"KrbHostFQDN", "KrbRealm", "KrbServiceName"});
    }
    if (tls) {
        keys = Union(keys,
                     {"TrustedCerts", "CAIssuedCertNamesMismatch", "AllowSelfSignedServerCert", "TwoWaySSL"});
        if (twoWay) {
            keys = Union(keys, {"ClientCert", "ClientPrivateKey", "EncryptedClientPrivateKeyPWD"});
        }
    }
    return keys;
}

TEST_F(DsnConfiguration, SaveWritesTheKeysOfServerTypeMechanismAndTls) {
    for (int serverType = 1; serverType <= 3; ++serverType) {
        for (int authMech = 0; authMech <= 6; ++authMech) {
            for (int tls = 0; tls < 4; ++tls) {
                const bool ssl = (tls & 1) != 0;
                const bool twoWay = (tls & 2) != 0;
                const std::string dsn = PrivateOdbcIni::Unique("kinds");
                SCOPED_TRACE(dsn + " type " + std::to_string(serverType) + " mech " +
                             std::to_string(authMech) + " ssl " + std::to_string(ssl) + " two-way " +
                             std::to_string(twoWay));
                QuarnDSNConfiguration configuration(m_driver, m_log);
                FillEverything(configuration, dsn);
                configuration.SetSparkServerType(W(std::to_string(serverType)));
                configuration.SetAuthMech(W(std::to_string(authMech)));
                configuration.SetSSL(W(ssl ? "1" : "0"));
                configuration.SetTwoWaySSL(W(twoWay ? "1" : "0"));
                configuration.Save();
                EXPECT_EQ(ExpectedSavedKeys(serverType, authMech, ssl, twoWay), SectionKeys(User(), dsn));
            }
        }
    }
    EXPECT_EQ("", System());
}

TEST_F(DsnConfiguration, SavedDataSourceLoadsBackWholeInBothModes) {
    const std::string longText(300, 'L');
    const std::string wide = "h\xC3\xB4te-\xE4\xB8\xAD.example";
    for (Installer::ConfigMode mode : {Installer::USER_DSN, Installer::SYSTEM_DSN}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(Installer::SetConfigMode(mode));
        const std::string dsn = PrivateOdbcIni::Unique("round");
        QuarnDSNConfiguration saved(m_driver, m_log);
        FillEverything(saved, dsn);
        saved.SetDescription(W(longText));
        saved.SetHost(W(wide));
        saved.SetServiceDiscoveryMode(W("1"));
        saved.SetZKNamespace(W("hiveserver2"));
        saved.SetDelegationUID(W("alice"));
        saved.Save();
        // The passwords stay in their stored form.
        EXPECT_EQ('_', N(saved.GetPassword())[0]);

        QuarnDSNConfiguration loaded(m_driver, m_log);
        loaded.Load(W("DSN=" + dsn));
        EXPECT_EQ(longText, N(loaded.GetDescription()));
        EXPECT_EQ(wide, N(loaded.GetHost()));
        EXPECT_EQ("secret", N(loaded.GetPassword()));
        EXPECT_EQ("key secret", N(loaded.GetClientPrivateKeyPassword()));
        EXPECT_EQ("1", N(loaded.GetServiceDiscoveryMode()));
        EXPECT_EQ("hiveserver2", N(loaded.GetZKNamespace()));
        EXPECT_EQ("alice", N(loaded.GetDelegationUID()));
        EXPECT_EQ("cliservice", N(loaded.GetHTTPPath()));
        EXPECT_EQ("q", N(loaded.GetServerSidePropertySet().GetEntries()[W("mapred.queue")]));
        EXPECT_EQ("1", N(loaded.GetHttpPropertySet().GetEntries()[W("X-Trace")]));
        // Not stored, so its default.
        EXPECT_EQ("50070", N(loaded.GetWebHDFSPort()));
    }
    EXPECT_NE(std::string::npos, System().find("Host=" + wide));
    const std::string user = User();
    EXPECT_EQ(1, std::count(user.begin(), user.end(), '['));
}

TEST_F(DsnConfiguration, LoadFillsDefaultsAndDropsPasswordsThatDoNotDecipher) {
    const std::string dsn = PrivateOdbcIni::Unique("defaults");
    PrivateOdbcIni::Write(m_ini.UserPath(),
                          "[" + dsn +
                              "]\nDriver=Orvex\nHost=h\nEncryptedPWD=_00112233445566778899AABBCCDDEEFF"
                              "\nEncryptedClientPrivateKeyPWD=_XYZ\n");
    QuarnDSNConfiguration configuration(m_driver, m_log);
    configuration.SetPassword(W("earlier"));
    configuration.Load(W("Description=x\\dsn=" + dsn + "\\DSN=other"));
    EXPECT_EQ(dsn, N(configuration.GetDsn()));
    EXPECT_EQ("<NULL>", N(configuration.GetPassword()));
    EXPECT_EQ("<NULL>", N(configuration.GetClientPrivateKeyPassword()));
    EXPECT_EQ("default", N(configuration.GetSchema()));
    EXPECT_EQ("255", N(configuration.GetDefaultStringColumnLength()));
    EXPECT_EQ("h", N(configuration.GetWebHDFSHost()));
    EXPECT_EQ("3", N(configuration.GetSparkServerType()));
    EXPECT_EQ("", N(configuration.GetThriftTransport()));
    // No bundle beside the test program: the system's trust store.
    EXPECT_EQ("", N(configuration.GetTrustedCerts()));

    // Without a stored password, the clear one of a data source written by hand.
    const std::string clear = PrivateOdbcIni::Unique("clear");
    PrivateOdbcIni::Write(m_ini.UserPath(),
                          "[" + clear +
                              "]\nDriver=Orvex\nHost=h\nPWD=secret\nClientPrivateKeyPassword=key"
                              "\nEncryptedClientPrivateKeyPWD=_XYZ\n");
    QuarnDSNConfiguration handWritten(m_driver, m_log);
    handWritten.Load(W("DSN=" + clear));
    EXPECT_EQ("secret", N(handWritten.GetPassword()));
    EXPECT_EQ("<NULL>", N(handWritten.GetClientPrivateKeyPassword()));

    const struct {
        const char* attributes;
        int code;
    } refused[] = {{"Description=no name", QuarnSetupException::INVALID_KEYWORD_VALUE},
                   {"DSN=bad[name]", QuarnSetupException::REQUEST_FAILED}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.attributes);
        QuarnDSNConfiguration fresh(m_driver, m_log);
        try {
            fresh.Load(W(c.attributes));
            ADD_FAILURE() << "loaded";
        } catch (const QuarnSetupException& error) {
            EXPECT_EQ(c.code, error.GetCode());
        }
    }
}

TEST_F(DsnConfiguration, UnwritableDriverSettingsLeaveTheDataSourceSaved) {
    // Root may write anywhere, but not below a regular file.
    PrivateOdbcIni::Write(m_registry.SystemPath(), "x");
    setenv("ORVEX_SYSTEM_REGISTRY", (m_registry.SystemPath() + "/registry.ini").c_str(), 1);
    const std::string dsn = PrivateOdbcIni::Unique("logging");
    LogLineRecorder log(Support::LOG_WARNING);
    QuarnDSNConfiguration configuration(m_driver, log);
    FillEverything(configuration, dsn);
    configuration.GetDsnSettingsStore().SetLogLevel(W("4"));
    configuration.Save();
    EXPECT_EQ("v1", SectionValue(User(), dsn, "Host"));
    EXPECT_EQ(
        std::vector<std::string>{"Error occurred while saving configuration LogLevel=4. Error message: Not a "
                                 "directory"},
        log.Texts(Support::LOG_WARNING, "SetDriverRegistryValue"));
}

TEST_F(DsnConfiguration, PasswordRulesOfSave) {
    const struct {
        const char* name;
        bool saveFlag;
        const char* typed;
        const char* before;  // the stored key's value before the save
        const char* after;   // null: the stored form of typed
        bool clearKeyRemains;
    } cases[] = {
        {"flag set", true, "secret", "_OLD", nullptr, false},
        {"flag clear, no password", false, "", "_OLD", "<absent>", true},
        {"flag clear, typed password", false, "secret", "_OLD", "_OLD", true},
    };
    const struct {
        const char* storedKey;
        const char* clearKey;
    } secrets[] = {{"EncryptedPWD", "PWD"}, {"EncryptedClientPrivateKeyPWD", "ClientPrivateKeyPassword"}};
    for (const auto& secret : secrets) {
        for (const auto& c : cases) {
            const std::string dsn = PrivateOdbcIni::Unique("pwd");
            SCOPED_TRACE(std::string(secret.storedKey) + ": " + c.name);
            PrivateOdbcIni::Write(m_ini.UserPath(), "[" + dsn + "]\nDriver=Orvex\n" + secret.storedKey + "=" +
                                                        c.before + "\n" + secret.clearKey + "=clear\n");
            QuarnDSNConfiguration configuration(m_driver, m_log);
            FillEverything(configuration, dsn);
            configuration.SetPassword(W(c.typed));
            configuration.SetClientPrivateKeyPassword(W(c.typed));
            configuration.SetSavePassword(c.saveFlag);
            configuration.SetSaveClientKeyPassword(c.saveFlag);
            configuration.Save();
            const std::string stored = SectionValue(User(), dsn, secret.storedKey);
            if (c.after == nullptr) {
                orvex_wstring deciphered = W(stored);
                ASSERT_TRUE(SparkODBC::QuarnUtils::DecryptPassword(deciphered)) << stored;
                EXPECT_EQ(c.typed, N(deciphered));
            } else {
                EXPECT_EQ(c.after, stored);
            }
            EXPECT_EQ(c.clearKeyRemains ? "clear" : "<absent>", SectionValue(User(), dsn, secret.clearKey));
        }
    }
}

TEST_F(DsnConfiguration, RemovedServerSidePropertiesGoAndUnknownKeysStay) {
    const std::string dsn = PrivateOdbcIni::Unique("ssp");
    PrivateOdbcIni::Write(m_ini.UserPath(), "[" + dsn +
                                                "]\nDriver=Orvex\nSSP_gone=1\nSSP_kept=2\nCustomKey=mine\n"
                                                "SparkServerType=1\nPort=1\n");
    QuarnDSNConfiguration configuration(m_driver, m_log);
    configuration.Load(W("DSN=" + dsn));
    ASSERT_EQ(2u, configuration.GetServerSidePropertySet().GetEntries().size());
    configuration.GetServerSidePropertySet().GetEntries().erase(W("gone"));
    configuration.Save();
    const Keys keys = SectionKeys(User(), dsn);
    EXPECT_EQ(0u, keys.count("SSP_gone"));
    EXPECT_EQ(1u, keys.count("SSP_kept"));
    EXPECT_EQ("mine", SectionValue(User(), dsn, "CustomKey"));
}

TEST_F(DsnConfiguration, BadInputNamesItsKeyAndWritesNothing) {
    const std::string dsn = PrivateOdbcIni::Unique("bad");
    PrivateOdbcIni::Write(m_ini.UserPath(), "[" + dsn + "]\nDriver=Orvex\nHost=before\n");
    PrivateOdbcIni::Write(m_ini.SystemPath(), "[" + dsn + "]\nDriver=Orvex\nHost=system\n");
    const std::string user = User();
    const std::string system = System();
    const std::u16string withNul(u"a\0b", 3);
    const struct {
        const char* name;
        std::function<void(QuarnDSNConfiguration&)> change;
        const char* key;
    } cases[] = {
        {"CR in a value", [](QuarnDSNConfiguration& c) { c.SetHost(W("a\rb")); }, "Host"},
        {"LF in a value", [](QuarnDSNConfiguration& c) { c.SetDescription(W("a\nInjected=1")); },
         "DESCRIPTION"},
        {"NUL in a value", [&withNul](QuarnDSNConfiguration& c) { c.SetUID(orvex_wstring(withNul)); }, "UID"},
        {"LF in a header value",
         [](QuarnDSNConfiguration& c) { c.GetHttpPropertySet().GetEntries()[W("X")] = W("1\n2"); },
         "http.header.X"},
        {"equals in a property name",
         [](QuarnDSNConfiguration& c) { c.GetServerSidePropertySet().GetEntries()[W("a=b")] = W("1"); },
         "SSP_a=b"},
        {"bracket in a property name",
         [](QuarnDSNConfiguration& c) { c.GetServerSidePropertySet().GetEntries()[W("[a")] = W("1"); },
         "SSP_[a"},
        {"line past 999 bytes",
         [](QuarnDSNConfiguration& c) {
             c.SetDescription(W(std::string(Installer::MAX_LINE_BYTES - 11, 'd')));
         },
         "DESCRIPTION"},
        {"server type not a number", [](QuarnDSNConfiguration& c) { c.SetSparkServerType(W("x")); },
         "SparkServerType"},
        {"mechanism not a number", [](QuarnDSNConfiguration& c) { c.SetAuthMech(W("three")); }, "AuthMech"},
        {"transport not a number", [](QuarnDSNConfiguration& c) { c.SetThriftTransport(W("http")); },
         "ThriftTransport"},
    };
    for (Installer::ConfigMode mode : {Installer::USER_DSN, Installer::SYSTEM_DSN}) {
        ASSERT_TRUE(Installer::SetConfigMode(mode));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(mode));
            QuarnDSNConfiguration configuration(m_driver, m_log);
            FillEverything(configuration, dsn);
            c.change(configuration);
            try {
                configuration.Save();
                ADD_FAILURE() << "saved";
            } catch (const QuarnSetupException& error) {
                EXPECT_EQ(QuarnSetupException::INVALID_KEYWORD_VALUE, error.GetCode());
                EXPECT_EQ(8, error.GetInstallerErrorCode());
                EXPECT_EQ(c.key, N(error.GetDetail()));
            }
            EXPECT_EQ("secret", N(configuration.GetPassword()));
            EXPECT_EQ(user, User());
            EXPECT_EQ(system, System());
        }
    }
    // One byte less fits.
    QuarnDSNConfiguration fits(m_driver, m_log);
    FillEverything(fits, dsn);
    fits.SetDescription(W(std::string(Installer::MAX_LINE_BYTES - 12, 'd')));
    fits.Save();
}

TEST_F(DsnConfiguration, StoredPasswordMakesTheUserFileOwnerOnly) {
    const struct {
        const char* name;
        Installer::ConfigMode mode;
        std::function<std::string(const PrivateOdbcIni&)> prepare;  // gives the file whose mode is watched
        mode_t expected;
        bool warns;
    } cases[] = {
        {"user file", Installer::USER_DSN, [](const PrivateOdbcIni& ini) { return ini.UserPath(); }, 0600,
         false},
        {"owner bits stay as they were", Installer::USER_DSN,
         [](const PrivateOdbcIni& ini) {
             chmod(ini.UserPath().c_str(), 0754);
             return ini.UserPath();
         },
         0700, false},
        {"symbolic link", Installer::USER_DSN,
         [](const PrivateOdbcIni& ini) {
             const std::string target = ini.Directory() + "/target.ini";
             PrivateOdbcIni::Write(target, PrivateOdbcIni::Read(ini.UserPath()));
             chmod(target.c_str(), 0644);
             unlink(ini.UserPath().c_str());
             symlink(target.c_str(), ini.UserPath().c_str());
             return target;
         },
         0644, true},
        {"system data source", Installer::SYSTEM_DSN,
         [](const PrivateOdbcIni& ini) { return ini.SystemPath(); }, 0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateOdbcIni ini;
        const std::string dsn = PrivateOdbcIni::Unique("mode");
        PrivateOdbcIni::Write(c.mode == Installer::USER_DSN ? ini.UserPath() : ini.SystemPath(),
                              "[" + dsn + "]\nDriver=Orvex\n");
        chmod(ini.UserPath().c_str(), 0644);
        chmod(ini.SystemPath().c_str(), 0644);
        const std::string watched = c.prepare(ini);
        ASSERT_TRUE(Installer::SetConfigMode(c.mode));
        LogLineRecorder log;
        QuarnDSNConfiguration configuration(m_driver, log);
        FillEverything(configuration, dsn);
        configuration.Save();
        EXPECT_EQ(c.expected, PrivateOdbcIni::Mode(watched));
        EXPECT_EQ(c.warns, !log.Texts(Support::LOG_WARNING, "SetValue").empty());
    }
}

TEST_F(DsnConfiguration, FileOfAnotherUserKeepsItsMode) {
    // Only the superuser can give a file away; CI runs as root.
    ASSERT_EQ(0u, geteuid()) << "needs to give a file to another user";
    const std::string dsn = PrivateOdbcIni::Unique("owner");
    PrivateOdbcIni::Write(m_ini.UserPath(), "[" + dsn + "]\nDriver=Orvex\n");
    chmod(m_ini.UserPath().c_str(), 0666);
    ASSERT_EQ(0, chown(m_ini.UserPath().c_str(), 65534, 65534));
    QuarnDSNConfiguration configuration(m_driver, m_log);
    FillEverything(configuration, dsn);
    configuration.Save();
    EXPECT_EQ(0666u, PrivateOdbcIni::Mode(m_ini.UserPath()));
    EXPECT_FALSE(m_log.Texts(Support::LOG_WARNING, "SetValue").empty());
}

// What the connection's settings hold after the prompt, by mechanism and by all or required-only.
Keys ExpectedConnectionKeys(int authMech, bool all) {
    Keys keys = {"Host", "ServiceDiscoveryMode", "Port"};
    if (authMech == 1) {
        keys = Union(keys, {"KrbHostFQDN", "KrbServiceName"});
        if (all) {
            keys.insert("KrbRealm");
        }
    } else if (authMech == 2 && all) {
        keys.insert("UID");
    } else if (authMech == 3 || authMech == 5 || authMech == 6) {
        keys = Union(keys, {"UID", "PWD"});
    }
    if (!all) {
        return keys;
    }
    return Union(keys, {"DESCRIPTION",
                        "Schema",
                        "DefaultStringColumnLength",
                        "BinaryColumnLength",
                        "DecimalColumnScale",
                        "FastSQLPrepare",
                        "RowsFetchedPerBlock",
                        "ShowSystemTable",
                        "UseNativeQuery",
                        "UseOnlySSPI",
                        "UseUnicodeSqlCharacterTypes",
                        "SparkServerType",
                        "DriverConfigTakePrecedence",
                        "GetTablesWithQuery",
                        "AuthMech",
                        "ThriftTransport",
                        "SSL",
                        "TrustedCerts",
                        "CAIssuedCertNamesMismatch",
                        "AllowSelfSignedServerCert",
                        "TwoWaySSL",
                        "ClientCert",
                        "ClientPrivateKey",
                        "ClientPrivateKeyPassword",
                        "AsyncExecPollInterval",
                        "EnableAsyncExec",
                        "SocketTimeout",
                        "LCaseSspKeyName",
                        "ApplySSPWithQueries",
                        "SSP_mapred.queue",
                        "HTTPPath",
                        "http.header.X-Trace"});
}

TEST_F(DsnConfiguration, StoresRequiredOrAllSettingsByMechanism) {
    for (int authMech = 0; authMech <= 6; ++authMech) {
        for (bool all : {false, true}) {
            SCOPED_TRACE("mech " + std::to_string(authMech) + (all ? " all" : " required"));
            QuarnDSNConfiguration configuration(m_driver, m_log);
            FillEverything(configuration, PrivateOdbcIni::Unique("store"));
            configuration.SetAuthMech(W(std::to_string(authMech)));
            DSIConnSettingRequestMap settings;
            configuration.StoreToConnectionSettings(settings, all);
            EXPECT_EQ(ExpectedConnectionKeys(authMech, all), MapKeys(settings));
            if (settings.count(W("PWD")) != 0) {
                EXPECT_EQ("secret", Setting(settings, "PWD"));
            }
        }
    }
}

TEST_F(DsnConfiguration, PromptRoundTripReadsTheStoredDataSourceUnderTheConnectionsSettings) {
    const std::string dsn = PrivateOdbcIni::Unique("prompt");
    orvex_wstring stored = W("from the file");
    SparkODBC::QuarnUtils::EncryptPassword(stored);
    PrivateOdbcIni::Write(m_ini.UserPath(), "[" + dsn + "]\nDriver=Orvex\nHost=stored-host\nSchema=stored\n" +
                                                "ServiceDiscoveryMode=1\nZKNamespace=ns\nEncryptedPWD=" +
                                                N(stored) + "\nThriftTransport=1\nSSP_a=1\n");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::string>> map;
        const char* password;
    } cases[] = {
        {"stored password", {{"dsn", dsn}}, "from the file"},
        {"clear PWD beats EncryptedPWD",
         {{"DSN", dsn}, {"EncryptedPWD", N(stored)}, {"pwd", "typed"}},
         "typed"},
        {"map's stored password that does not decipher", {{"DSN", dsn}, {"EncryptedPWD", "_0011"}}, "<NULL>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DSIConnSettingRequestMap settings;
        for (const auto& [key, value] : c.map) {
            settings[W(key)] = Support::Variant(W(value));
        }
        settings[W("Host")] = Support::Variant(W("typed-host"));
        settings[W("THRIFTTRANSPORT")] = Support::Variant(W("2"));
        settings[W("SSP_b")] = Support::Variant(W("2"));
        QuarnDSNConfiguration configuration(m_driver, m_log);
        configuration.LoadForConnection(settings);
        EXPECT_EQ(dsn, N(configuration.GetDsn()));
        EXPECT_EQ("typed-host", N(configuration.GetHost()));
        EXPECT_EQ("stored", N(configuration.GetSchema()));
        EXPECT_EQ("typed-host", N(configuration.GetWebHDFSHost()));
        EXPECT_EQ("ns", N(configuration.GetZKNamespace()));
        EXPECT_EQ(c.password, N(configuration.GetPassword()));
        // The connection's properties are the ones in use, not the data source's.
        EXPECT_EQ((SparkODBC::QuarnPrefixedSettingList::Entries{{W("b"), W("2")}}),
                  configuration.GetServerSidePropertySet().GetEntries());

        configuration.SetAuthMech(W("3"));
        configuration.StoreToConnectionSettings(settings, true);
        EXPECT_EQ("2", Setting(settings, "ThriftTransport"));
        EXPECT_EQ("1", Setting(settings, "ServiceDiscoveryMode"));
        EXPECT_EQ(c.password, Setting(settings, "PWD") == "<absent>" ? "<NULL>" : Setting(settings, "PWD"));
    }

    // A number the connection string gives with the blank an unbraced value keeps before its ";" is read
    // as the connection reads it, over the data source's own.
    DSIConnSettingRequestMap spaced;
    spaced[W("DSN")] = Support::Variant(W(dsn));
    spaced[W("ThriftTransport")] = Support::Variant(W("2 "));
    QuarnDSNConfiguration spacedConfiguration(m_driver, m_log);
    spacedConfiguration.LoadForConnection(spaced);
    spacedConfiguration.StoreToConnectionSettings(spaced, true);
    EXPECT_EQ("2", Setting(spaced, "ThriftTransport"));

    // Without a data source what the connection would use stands in for what the map lacks.
    QuarnDSNConfiguration bare(m_driver, m_log);
    bare.SetSchema(W("kept"));
    bare.LoadForConnection(DSIConnSettingRequestMap{});
    EXPECT_EQ("default", N(bare.GetSchema()));
    EXPECT_EQ("2", N(bare.GetAuthMech()));
    EXPECT_EQ("hdfs", N(bare.GetHDFSUser()));
}

TEST(QuarnSetupException, CodesGiveInstallerErrorsAndTexts) {
    const struct {
        int code;
        int installerCode;
        const char* message;
    } cases[] = {
        {0, 3, "Invalid window handle."},
        {1, 8, "Invalid keyword-value pairs."},
        {2, 7, "Invalid driver or translator name."},
        {3, 5, "Invalid type of request."},
        {4, 11, "Request failed."},
        {5, 11, "Driver- or translator-specific error."},
        {6, 11, "Error loading the string"},
        {-1, 11, "Error loading the string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QuarnSetupException error(c.code);
        EXPECT_EQ(c.installerCode, error.GetInstallerErrorCode());
        EXPECT_EQ(c.message, N(error.GetMessage()));
    }
    EXPECT_EQ("Invalid keyword-value pairs. (SSP_a=b)", N(QuarnSetupException(1, W("SSP_a=b")).GetMessage()));
}

}  // namespace
}  // namespace Orvex::Quarn
