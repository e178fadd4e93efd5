#include "Support/OrvexSettingReader.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Support/InvalidOperationException.h"
#include "Support/ProductException.h"
#include "Support/StartupInitException.h"
#include "Support/StartupTrace.h"
#include "Support/TemporaryRegistry.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

std::string OrvexSettingReaderUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

// Each test gets its own stores, a reader for SOFTWARE\Orvex\Driver and no encoding override.
class SettingReader : public ::testing::Test {
protected:
    void SetUp() override {
        const char* ansi = std::getenv("ORVEX_APP_ANSI_ENCODING");
        m_hadAnsi = ansi != nullptr;
        m_oldAnsi = m_hadAnsi ? ansi : "";
        unsetenv("ORVEX_APP_ANSI_ENCODING");
        OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override {
        OrvexSettingReader::Destroy();
        SetTraceToStdErr(false);
        if (m_hadAnsi) {
            setenv("ORVEX_APP_ANSI_ENCODING", m_oldAnsi.c_str(), 1);
        } else {
            unsetenv("ORVEX_APP_ANSI_ENCODING");
        }
    }

    void WriteDriverKey(const std::string& values) const {
        m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\n" + values);
    }

    TemporaryRegistry m_registry;
    bool m_hadAnsi = false;
    std::string m_oldAnsi;
};

TEST_F(SettingReader, WithoutAnyKeyEveryGetterGivesItsDefault) {
    const std::function<std::string()> raw[] = {
        OrvexSettingReader::GetLogLevel,
        OrvexSettingReader::GetLogNamespace,
        OrvexSettingReader::GetLogFileSize,
        OrvexSettingReader::GetLogFileCount,
        OrvexSettingReader::GetODBCInstLib,
        OrvexSettingReader::GetMemoryManagerStrategy,
        OrvexSettingReader::GetMemoryManagerMemoryLimit,
        OrvexSettingReader::GetMemoryManagerThresholdPercent,
    };
    for (const auto& getter : raw) {
        EXPECT_EQ(getter(), "");
    }
    EXPECT_EQ(OrvexSettingReader::GetAppCharEncoding(), ENC_DETECT);
    EXPECT_EQ(OrvexSettingReader::GetDriverLocale(), "en-US");
    EXPECT_EQ(OrvexSettingReader::GetErrorMessagesPath(), "/");
    EXPECT_EQ(OrvexSettingReader::GetConfigErrorMessagesPath(), "/");
    EXPECT_FALSE(OrvexSettingReader::GetTraceToStdErr());

    SetTraceToStdErr(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(OrvexSettingReader::GetDriverManagerEncoding(), ENC_UTF16_LE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "OrvexSettingReader::GetDriverManagerEncoding()\n"
              "DriverManagerEncoding setting not loaded, using default: UTF-16_LE.\n");
}

TEST_F(SettingReader, DefaultDirectoriesFollowTheEnvironment) {
    const std::string saved[] = {std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "",
                                 std::getenv("HOME") ? std::getenv("HOME") : "",
                                 std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""};
    setenv("HOME", "/home/u", 1);
    unsetenv("XDG_STATE_HOME");
    unsetenv("TMPDIR");
    EXPECT_EQ(OrvexSettingReader::GetLogPath(), "/home/u/.local/state/orvex/");
    EXPECT_EQ(OrvexSettingReader::GetSwapFilePath(), "/tmp");
    setenv("XDG_STATE_HOME", "/state", 1);
    setenv("TMPDIR", "/scratch", 1);
    EXPECT_EQ(OrvexSettingReader::GetLogPath(), "/state/orvex/");
    EXPECT_EQ(OrvexSettingReader::GetSwapFilePath(), "/scratch");

    OrvexSettingReader::SetLogPath("/var/log/orvex");
    OrvexSettingReader::SetSwapFilePath("/swap");
    OrvexSettingReader::SetErrorMessagesPath("/usr/share/orvex");
    EXPECT_EQ(OrvexSettingReader::GetLogPath(), "/var/log/orvex/");
    EXPECT_EQ(OrvexSettingReader::GetSwapFilePath(), "/swap/");
    EXPECT_EQ(OrvexSettingReader::GetErrorMessagesPath(), "/usr/share/orvex/");

    const char* names[] = {"XDG_STATE_HOME", "HOME", "TMPDIR"};
    for (int i = 0; i < 3; ++i) {
        saved[i].empty() ? unsetenv(names[i]) : setenv(names[i], saved[i].c_str(), 1);
    }
}

TEST_F(SettingReader, FindsNamesWhateverTheirCaseAndSkipsDriver) {
    WriteDriverKey("loglevel=4\nDriver=/opt/lib.so\nDriverLocale=de-DE\nTRACETOSTDERR=1\n");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "4");
    EXPECT_EQ(OrvexSettingReader::ReadSetting("LOGLEVEL"), "4");
    EXPECT_EQ(OrvexSettingReader::GetDriverLocale(), "de-DE");
    EXPECT_EQ(OrvexSettingReader::ReadSetting("driver"), "");
    EXPECT_TRUE(OrvexSettingReader::GetTraceToStdErr());
}

TEST_F(SettingReader, ReadsTheKeyOnceItIsFound) {
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "");
    // Not found yet, so nothing was cached and the next request looks again.
    WriteDriverKey("LogLevel=3\n");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "3");
    // Missing from the key: remembered as unset, so neither name reads the store again.
    EXPECT_EQ(OrvexSettingReader::GetLogNamespace(), "");
    WriteDriverKey("LogLevel=5\nLogNamespace=Orvex\n");
    EXPECT_EQ(OrvexSettingReader::GetLogNamespace(), "");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "3");
}

TEST_F(SettingReader, UserKeyHidesTheSystemKey) {
    m_registry.WriteSystem("[SOFTWARE\\Orvex\\Driver]\nLogLevel=1\nLogNamespace=Sys\n");
    EXPECT_EQ(OrvexSettingReader::GetLogNamespace(), "Sys");
    OrvexSettingReader::Destroy();

    m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nLogLevel=2\n");
    OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "2");
    EXPECT_EQ(OrvexSettingReader::GetLogNamespace(), "");
}

TEST_F(SettingReader, FirstInitializeDecidesTheKey) {
    m_registry.WriteUser(
        "[SOFTWARE\\Orvex\\Driver]\nLogLevel=driver\n"
        "[SOFTWARE\\Vendor\\Name\\Driver]\nLogLevel=setup\n");
    OrvexSettingReader::Initialize(orvex_wstring(u"Vendor\\Name"), orvex_wstring(u"Driver"));
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "driver");

    OrvexSettingReader::Destroy();
    OrvexSettingReader::Initialize(orvex_wstring(u"Vendor\\Name"), orvex_wstring(u"Driver"));
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "setup");
}

TEST_F(SettingReader, SetVendorKeyMovesToAnotherKeyAndForgetsTheOldOne) {
    m_registry.WriteUser(
        "[SOFTWARE\\Orvex\\Driver]\nLogLevel=generic\nLogNamespace=Generic\n"
        "[SOFTWARE\\Vendor\\Name\\Driver]\nLogLevel=own\n");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "generic");
    OrvexSettingReader::SetLogPath("/set/under/the/old/key");

    OrvexSettingReader::SetVendorKey(orvex_wstring(u"Vendor\\Name"));
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "own");
    EXPECT_EQ(OrvexSettingReader::GetLogNamespace(), "");
    EXPECT_EQ(OrvexSettingReader::ReadSetting("LogPath"), "");

    // Moving to the key in use keeps the cache, so a start-up that runs twice loses nothing it set.
    OrvexSettingReader::SetLogLevel("6");
    OrvexSettingReader::SetVendorKey(orvex_wstring(u"Vendor\\Name"));
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "6");
}

TEST_F(SettingReader, SetterValueStaysUntilTheStoreIsReadAgain) {
    WriteDriverKey("LogLevel=4\n");
    OrvexSettingReader::SetLogLevel("6");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "6");
    // A name the cache lacks reads the whole key, which replaces the setter's value.
    EXPECT_EQ(OrvexSettingReader::GetLogFileSize(), "");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "4");
    OrvexSettingReader::SetSetting("loglevel", "2");
    EXPECT_EQ(OrvexSettingReader::GetLogLevel(), "2");
}

TEST_F(SettingReader, DriverManagerEncodingIsOneOfThreeExactNames) {
    struct Case {
        const char* value;
        EncodingType expected;  // -2: rejected
    };
    const Case cases[] = {
        {"UTF-8", ENC_UTF8}, {"UTF-16", ENC_UTF16_LE}, {"UTF-32", ENC_UTF32_LE},
        {"utf-8", -2},       {"UTF-16LE", -2},         {"latin1", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OrvexSettingReader::SetSetting("DRIVERMANAGERENCODING", c.value);
        if (c.expected != -2) {
            EXPECT_EQ(OrvexSettingReader::GetDriverManagerEncoding(), c.expected);
            continue;
        }
        try {
            OrvexSettingReader::GetDriverManagerEncoding();
            ADD_FAILURE() << "accepted";
        } catch (const StartupInitException& error) {
            EXPECT_EQ(OrvexSettingReaderUtf8(error.GetMessageKeyOrText()),
                      "DriverManagerEncoding setting is not a legal encoding.");
        }
    }
}

TEST_F(SettingReader, AnsiEncodingMustBeAKnownAsciiCompatibleEncoding) {
    struct Case {
        const char* value;
        EncodingType expected;  // -2: rejected
    };
    const Case cases[] = {
        {"UTF-8", ENC_UTF8},
        {"LATIN1", ENC_LATIN1},
        {"windows-1252", ENC_CP1252},
        // Narrow text decoded in these would garble every literal, key and number.
        {"UTF-16", -2},
        {"UTF-32", -2},
        {"UTF-16BE", -2},
        {"IBM037", -2},
        {"no-such-encoding", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OrvexSettingReader::SetSetting("ANSIENCODING", c.value);
        if (c.expected != -2) {
            EXPECT_EQ(OrvexSettingReader::GetAppCharEncoding(), c.expected);
            continue;
        }
        SetTraceToStdErr(true);
        testing::internal::CaptureStderr();
        try {
            OrvexSettingReader::GetAppCharEncoding();
            ADD_FAILURE() << "accepted";
        } catch (const StartupInitException& error) {
            EXPECT_EQ(OrvexSettingReaderUtf8(error.GetMessageKeyOrText()),
                      "ANSIEncoding setting is not a legal encoding.");
        }
        SetTraceToStdErr(false);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "OrvexSettingReader::GetAppCharEncoding()\nANSIEncoding setting is not a legal encoding.\n");
    }
}

// One rule decides which encodings may be the ANSI encoding: the setting accepts exactly the names
// that the start-up installation accepts (GBK, Big5, Shift-JIS, EUC-KR ... among them).
TEST_F(SettingReader, AnsiSettingAcceptsWhatTheAnsiEncodingAccepts) {
    int accepted = 0;
    for (EncodingType e = 0; e < 94; ++e) {
        const std::string name = GetEncodingName(e);
        SCOPED_TRACE(name);
        bool installs = true;
        try {
            orvex_wstring::InitializeAnsiEncoding(e);
        } catch (const StartupInitException&) {
            installs = false;
        }
        OrvexSettingReader::SetSetting("ANSIENCODING", name);
        bool read = true;
        try {
            OrvexSettingReader::GetAppCharEncoding();
        } catch (const StartupInitException&) {
            read = false;
        }
        EXPECT_EQ(read, installs);
        accepted += installs ? 1 : 0;
    }
    orvex_wstring::InitializeAnsiEncoding(ENC_UTF8);
    EXPECT_GT(accepted, 40);
}

TEST_F(SettingReader, EnvironmentOverridesTheAnsiSetting) {
    OrvexSettingReader::SetSetting("ANSIENCODING", "no-such-encoding");
    setenv("ORVEX_APP_ANSI_ENCODING", "UTF-8", 1);
    EXPECT_EQ(OrvexSettingReader::GetAppCharEncoding(), ENC_UTF8);
    setenv("ORVEX_APP_ANSI_ENCODING", "", 1);
    EXPECT_EQ(OrvexSettingReader::GetAppCharEncoding(), ENC_DETECT);
}

TEST_F(SettingReader, TraceSwitchNeedsExactlyOne) {
    WriteDriverKey("TRACETOSTDERR=\"1 \"\n");
    EXPECT_FALSE(OrvexSettingReader::GetTraceToStdErr());
    for (const char* value : {"yes", "01", "", "true"}) {
        OrvexSettingReader::SetSetting("TRACETOSTDERR", value);
        EXPECT_FALSE(OrvexSettingReader::GetTraceToStdErr()) << value;
    }
}

TEST_F(SettingReader, InstallerLibraryMustBeAnAbsolutePath) {
    OrvexSettingReader::SetODBCInstLib("/usr/lib/x86_64-linux-gnu/libodbcinst.so.2");
    EXPECT_EQ(OrvexSettingReader::GetODBCInstLib(), "/usr/lib/x86_64-linux-gnu/libodbcinst.so.2");
    for (const char* value : {"libodbcinst.so.2", "./libodbcinst.so", "lib/../evil.so"}) {
        SCOPED_TRACE(value);
        OrvexSettingReader::SetODBCInstLib(value);
        EXPECT_THROW(OrvexSettingReader::GetODBCInstLib(), StartupInitException);
    }
}

TEST_F(SettingReader, BrokenStoreFailsPlainReadsButNotStartUpDefaults) {
    m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver\nLogLevel=4\n");
    EXPECT_THROW(OrvexSettingReader::GetLogLevel(), ProductException);
    EXPECT_EQ(OrvexSettingReader::GetDriverManagerEncoding(), ENC_UTF16_LE);
    EXPECT_EQ(OrvexSettingReader::GetAppCharEncoding(), ENC_DETECT);
    EXPECT_EQ(OrvexSettingReader::GetDriverLocale(), "en-US");
}

TEST(OrvexSettingReader, UseBeforeInitializeIsAnInvalidOperation) {
    OrvexSettingReader::Destroy();
    EXPECT_THROW(OrvexSettingReader::ReadSetting("LogLevel"), InvalidOperationException);
    EXPECT_THROW(OrvexSettingReader::SetLogLevel("1"), InvalidOperationException);
    EXPECT_THROW(OrvexSettingReader::SetVendorKey(orvex_wstring(u"Orvex")), InvalidOperationException);
    EXPECT_EQ(OrvexSettingReader::GetDriverLocale(), "en-US");
}

}  // namespace
}  // namespace Orvex::Support
