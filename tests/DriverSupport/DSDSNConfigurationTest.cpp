#include "DriverSupport/DSDSNConfiguration.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "DriverSupport/DSSetupException.h"
#include "Platform/Registry.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::DriverSupport {
namespace {

using SparkODBC::Testing::LogLineRecorder;
using Support::orvex_wstring;

constexpr const char* kDriverKey = "SOFTWARE\\Orvex\\Orvex Spark ODBC Driver\\Driver";

std::string DSDSNConfigurationUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string StoredValue(const std::string& path, const std::string& name) {
    std::string data = "<absent>";
    Platform::Registry(path).GetValue(kDriverKey, name, data);
    return data;
}

TEST(DSDSNConfiguration, LoadsTheLoggingValuesOfTheDriverKey) {
    const struct {
        const char* name;
        const char* store;  // null: no driver key at all
        const char* level;
        const char* logNamespace;
        const char* path;
    } cases[] = {
        {"no store", nullptr, "0", "", ""},
        {"key without values", "", "0", "", ""},
        {"level name", "LogLevel=LOG_DEBUG\nLogNamespace=Orvex::Quarn\nLogPath=/var/log/orvex\n", "5",
         "Orvex::Quarn", "/var/log/orvex"},
        {"bare name in any case, value names in any case", "loglevel=tRaCe\nLOGPATH=/tmp\n", "6", "", "/tmp"},
        {"number above the levels", "LogLevel=9\n", "6", "", ""},
        {"negative number", "LogLevel=-3\n", "0", "", ""},
        {"junk", "LogLevel=verbose\n", "0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Support::TemporaryRegistry registry;
        if (c.store != nullptr) {
            registry.WriteSystem(std::string("[") + kDriverKey + "]\n" + c.store);
        }
        // A user's store without the driver key leaves the machine-wide one to the driver.
        registry.WriteUser("[SOFTWARE\\Orvex\\Other]\nLogLevel=4\nLogPath=/user\n");
        LogLineRecorder log;
        DSDSNConfiguration configuration(log);
        configuration.LoadLoggingProperties();
        EXPECT_EQ(c.level, DSDSNConfigurationUtf8(configuration.GetLogLevel()));
        EXPECT_EQ(c.logNamespace, DSDSNConfigurationUtf8(configuration.GetLogNamespace()));
        EXPECT_EQ(c.path, DSDSNConfigurationUtf8(configuration.GetLogPath()));
    }
}

// The driver reads its logging values from the user's store once that holds its key: the setup shows
// and changes them there, and the machine-wide store stays as it was. The settings program keeps to the
// machine-wide store.
TEST(DSDSNConfiguration, TheUsersStoreHoldingTheDriverKeyIsTheOneShownAndWritten) {
    Support::TemporaryRegistry registry;
    const std::string machineWide =
        std::string("[") + kDriverKey + "]\nLogLevel=LOG_ERROR\nLogPath=/machine\n";
    registry.WriteSystem(machineWide);
    registry.WriteUser(std::string("[") + kDriverKey + "]\nLogLevel=LOG_DEBUG\nLogPath=/user\n");
    LogLineRecorder log;
    DSDSNConfiguration store(log);
    store.LoadLoggingProperties();
    EXPECT_EQ("5", DSDSNConfigurationUtf8(store.GetLogLevel()));
    EXPECT_EQ("/user", DSDSNConfigurationUtf8(store.GetLogPath()));
    store.SetLogLevel(orvex_wstring(u"6"));
    store.SaveLoggingProperties();
    EXPECT_EQ("6", StoredValue(registry.UserPath(), "LogLevel"));
    EXPECT_EQ("LOG_ERROR", StoredValue(registry.SystemPath(), "LogLevel"));

    DSDSNConfiguration machine(log);
    machine.UseMachineWideStoreOnly();
    machine.LoadLoggingProperties();
    EXPECT_EQ("2", DSDSNConfigurationUtf8(machine.GetLogLevel()));
    EXPECT_EQ("/machine", DSDSNConfigurationUtf8(machine.GetLogPath()));
}

TEST(DSDSNConfiguration, SavedValuesAreWhatEveryOtherDataSourceLoads) {
    Support::TemporaryRegistry registry;
    registry.WriteSystem("; kept\n[Other]\nA=1\n");
    LogLineRecorder log;
    DSDSNConfiguration first(log);
    first.SetLogLevel(orvex_wstring(u"4"));
    first.SetLogPath(orvex_wstring(u"/var/log/\u00e9t\u00e9"));
    first.SaveLoggingProperties();
    EXPECT_EQ("4", StoredValue(registry.SystemPath(), "LogLevel"));
    // Never set: left out.
    EXPECT_EQ("<absent>", StoredValue(registry.SystemPath(), "LogNamespace"));

    DSDSNConfiguration second(log);
    second.LoadLoggingProperties();
    EXPECT_EQ("4", DSDSNConfigurationUtf8(second.GetLogLevel()));
    EXPECT_EQ("/var/log/\xC3\xA9t\xC3\xA9", DSDSNConfigurationUtf8(second.GetLogPath()));
    std::string other;
    EXPECT_TRUE(Platform::Registry(registry.SystemPath()).GetValue("Other", "A", other));
    EXPECT_EQ("<absent>", StoredValue(registry.UserPath(), "LogLevel"));
}

// Another program may change the store while the dialog is open; a save writes back only what changed.
TEST(DSDSNConfiguration, ASaveWritesOnlyTheValuesThatChanged) {
    Support::TemporaryRegistry registry;
    registry.WriteSystem(std::string("[") + kDriverKey + "]\nLogLevel=LOG_TRACE\nLogPath=/first\n");
    LogLineRecorder log;
    DSDSNConfiguration configuration(log);
    configuration.LoadLoggingProperties();
    EXPECT_EQ("6", DSDSNConfigurationUtf8(configuration.GetLogLevel()));
    Platform::Registry::Update(registry.SystemPath(), Platform::RegistryHive::LocalMachine,
                               [](Platform::Registry& store) {
                                   store.SetValue(kDriverKey, "LogPath", "/meanwhile");
                                   return true;
                               });
    configuration.SetLogNamespace(orvex_wstring(u"Orvex::Quarn"));
    configuration.SaveLoggingProperties();
    EXPECT_EQ("LOG_TRACE", StoredValue(registry.SystemPath(), "LogLevel"));
    EXPECT_EQ("/meanwhile", StoredValue(registry.SystemPath(), "LogPath"));
    EXPECT_EQ("Orvex::Quarn", StoredValue(registry.SystemPath(), "LogNamespace"));
}

TEST(DSDSNConfiguration, UnwritableStoreWarnsAndThrowsCodeSix) {
    Support::TemporaryRegistry registry;
    // Root may write anywhere, but not below a regular file.
    const std::string blocker = registry.SystemPath();
    std::ofstream(blocker) << "x";
    setenv("ORVEX_SYSTEM_REGISTRY", (blocker + "/registry.ini").c_str(), 1);
    const struct {
        Support::LogLevel level;
        const char* name;
        const char* value;
        const char* warning;  // null: none
    } cases[] = {
        {Support::LOG_WARNING, "LogLevel", "4",
         "Error occurred while saving configuration LogLevel=4. Error message: Not a directory"},
        {Support::LOG_TRACE, "EncryptedPWD", "_ABC",
         "Error occurred while saving configuration EncryptedPWD=****. Error message: Not a directory"},
        {Support::LOG_ERROR, "LogLevel", "4", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogLineRecorder log(c.level);
        DSDSNConfiguration configuration(log);
        try {
            configuration.SetDriverRegistryValue(c.name, orvex_wstring(c.value));
            ADD_FAILURE() << "no exception";
        } catch (const DSSetupException& error) {
            EXPECT_EQ(DSSetupException::DRIVER_KEY_WRITE_FAILED, error.GetCode());
        }
        const std::vector<std::string> warnings = log.Texts(Support::LOG_WARNING, "SetDriverRegistryValue");
        EXPECT_EQ(c.warning == nullptr ? std::vector<std::string>() : std::vector<std::string>{c.warning},
                  warnings);
    }
    EXPECT_EQ("x", [&] {
        std::ifstream in(blocker);
        std::string text;
        in >> text;
        return text;
    }());
}

// Each value is one locked update, so writers in two processes interleave without losing any.
TEST(DSDSNConfiguration, TwoProcessesWritingTwoHundredValuesEachLoseNone) {
    Support::TemporaryRegistry registry;
    constexpr int kValuesPerWriter = 200;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                LogLineRecorder log(Support::LOG_OFF);
                DSDSNConfiguration configuration(log);
                for (int i = 0; i < kValuesPerWriter; ++i) {
                    configuration.SetDriverRegistryValue(
                        "W" + std::to_string(writer) + "_" + std::to_string(i),
                        orvex_wstring(std::to_string(i)));
                }
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = -1;
        ASSERT_EQ(pid, waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Platform::Registry store(registry.SystemPath());
    EXPECT_EQ(static_cast<size_t>(2 * kValuesPerWriter), store.GetValues(kDriverKey).size());
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kValuesPerWriter; ++i) {
            std::string data;
            ASSERT_TRUE(
                store.GetValue(kDriverKey, "W" + std::to_string(writer) + "_" + std::to_string(i), data));
            EXPECT_EQ(std::to_string(i), data);
        }
    }
}

}  // namespace
}  // namespace Orvex::DriverSupport
