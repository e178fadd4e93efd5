#include "DSI/DSILog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DSI/DSIFileLogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/ScratchDirectory.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::DSI {
namespace {

using Support::LogLevel;
using Support::Testing::ReadWholeFile;
using Support::Testing::ScratchDirectory;

// Counts the lines that reach the writer, so the gate is seen without reading any file.
class CountingLogger : public DSILoggerBase {
public:
    CountingLogger(LogLevel level, const std::string& filter) : DSILoggerBase(level, filter, "en-US") {}
    int written = 0;

protected:
    void WriteLine(LogLevel, const char*, const char*, const char*, const char*, va_list) override {
        ++written;
    }
};

TEST(DSILoggerBase, LevelAndNamespaceGate) {
    CountingLogger log(Support::LOG_WARNING, "Orvex::DSI");
    log.LogWarning("Orvex::DSI", "C", "F", "w");
    log.LogError("Orvex::DSIExt", "C", "F", "e");
    log.LogFatal("Orvex::DSI::Deep", "C", "F", "f");
    EXPECT_EQ(log.written, 3);
    log.LogInfo("Orvex::DSI", "C", "F", "i");
    log.LogDebug("Orvex::DSI", "C", "F", "d");
    log.LogTrace("Orvex::DSI", "C", "F", "t");
    log.LogFunctionEntrance("Orvex::DSI", "C", "F");
    log.LogError("Orvex::ODBC", "C", "F", "e");
    log.LogError("Orvex", "C", "F", "e");
    EXPECT_EQ(log.written, 3);
    log.SetLogLevel(Support::LOG_OFF);
    log.LogFatal("Orvex::DSI", "C", "F", "f");
    EXPECT_EQ(log.written, 3);
}

TEST(DSILoggerBase, ParsesLevelSettings) {
    struct Case {
        const char* text;
        LogLevel level;
    };
    const Case cases[] = {
        {"LOG_TRACE", Support::LOG_TRACE}, {"log_debug", Support::LOG_DEBUG},
        {"Warning", Support::LOG_WARNING}, {"4", Support::LOG_INFO},
        {"9", Support::LOG_TRACE},         {"-2", Support::LOG_OFF},
        {"LOG_9", Support::LOG_OFF},       {"", Support::LOG_OFF},
        {"LOG_", Support::LOG_OFF},        {"off", Support::LOG_OFF},
        {"FATAL", Support::LOG_FATAL},     {"bogus", Support::LOG_OFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DSILog::ParseLogLevel(std::string(c.text)), c.level);
    }
    EXPECT_STREQ(DSILoggerBase::GetLogLevelName(Support::LOG_WARNING), "WARN ");
    EXPECT_STREQ(DSILoggerBase::GetLogLevelName(static_cast<LogLevel>(-1)), "UNKWN");
}

TEST(DSILog, WritesOwnerOnlyLinesWithTheCallersArguments) {
    ScratchDirectory dir;
    const std::string path = dir / "sub/driver.log";
    {
        DSILog log(path, Support::LOG_INFO, "");
        log.LogInfo("Orvex::DSI", "SODriver", "SODriver", "value %d of %s", 7, "%s%s%n");
        log.LogDebug("Orvex::DSI", "SODriver", "SODriver", "dropped");
    }
    EXPECT_EQ(Support::Testing::PermissionsOf(path), 0600);
    const std::string text = ReadWholeFile(path);
    EXPECT_THAT(text, testing::MatchesRegex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} INFO  [0-9]+ "
                                            "SODriver::SODriver: value 7 of %s%s%n\n"));
}

TEST(DSILog, RefusesASymbolicLinkAndWritesToStandardError) {
    ScratchDirectory dir;
    const std::string target = dir / "target";
    Support::Testing::WriteWholeFile(target, "");
    ASSERT_EQ(::symlink(target.c_str(), (dir / "link.log").c_str()), 0);
    testing::internal::CaptureStderr();
    {
        DSILog log(dir / "link.log", Support::LOG_ERROR, "");
        log.LogError("N", "C", "F", "through %s", "stderr");
        log.SetLogLevel(Support::LOG_OFF);  // must not close standard error
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("C::F: through stderr\n"), std::string::npos) << err;
    EXPECT_EQ(ReadWholeFile(target), "");
    EXPECT_NE(std::fputs("", stderr), EOF);
}

TEST(DSIFileLogger, RollsOverIntoNumberedFiles) {
    ScratchDirectory dir;
    const std::string path = dir / "driver.log";
    {
        DSIFileLogger log(Support::orvex_wstring(path), Support::LOG_TRACE, "", 1024, 3);
        for (int i = 0; i < 100; ++i) {
            log.LogTrace("N", "C", "F", "line %03d %s", i, std::string(40, 'x').c_str());
        }
    }
    EXPECT_TRUE(Support::Testing::Exists(path));
    EXPECT_TRUE(Support::Testing::Exists(dir / "driver.1.log"));
    EXPECT_TRUE(Support::Testing::Exists(dir / "driver.2.log"));
    EXPECT_FALSE(Support::Testing::Exists(dir / "driver.3.log"));
    const std::string last = ReadWholeFile(path) + ReadWholeFile(dir / "driver.1.log");
    EXPECT_NE(last.find("line 099"), std::string::npos);
    EXPECT_THAT(last,
                testing::ContainsRegex("[A-Z][a-z]{2} [0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} TRACE "
                                       "[0-9]+ C::F: line 099 x+"));
}

// The fallback formats the caller's arguments once more; a consumed va_list would crash here.
TEST(DSIFileLogger, UnopenableFileFallsBackToStandardError) {
    ScratchDirectory dir;
    Support::Testing::WriteWholeFile(dir / "file", "");
    testing::internal::CaptureStderr();
    {
        DSIFileLogger log(Support::orvex_wstring(dir / "file/driver.log"), Support::LOG_ERROR, "", 0, 1);
        log.LogError("N", "C", "F", "%s and %s", "first", "second");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("C::F: first and second\n"), std::string::npos) << err;
}

// A LogPath folder that does not exist is named once on standard error, however many logs and lines
// follow, and every log goes to the default folder instead.
TEST(DSIFileLogger, MissingLogFolderIsToldOnceAndTheLogsGoToTheDefaultFolder) {
    Support::TemporaryRegistry registry;
    ScratchDirectory dir;
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::string savedState = oldState != nullptr ? oldState : "";
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    Support::OrvexSettingReader::Initialize(Support::orvex_wstring(u"Orvex"),
                                            Support::orvex_wstring(u"Driver"));
    Support::OrvexSettingReader::SetSetting("LogLevel", "6");
    Support::OrvexSettingReader::SetSetting("LogPath", dir / "missing");
    testing::internal::CaptureStderr();
    {
        DSIFileLogger driverLog(Support::orvex_wstring(u"driver.log"));
        DSIFileLogger connectionLog(Support::orvex_wstring(u"connection.log"));
        DSILog dsiLog(Support::orvex_wstring(u"dsi.log"));
        for (int i = 0; i < 50; ++i) {
            driverLog.LogTrace("N", "C", "F", "driver %d", i);
            connectionLog.LogTrace("N", "C", "F", "connection %d", i);
            dsiLog.LogTrace("N", "C", "F", "dsi %d", i);
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    Support::OrvexSettingReader::Destroy();
    if (oldState != nullptr) {
        setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
    EXPECT_EQ(err, "[Orvex] The LogPath folder " + (dir / "missing") + "/ does not exist: the log goes to " +
                       (dir / "state") + "/orvex/ instead.\n");
    EXPECT_FALSE(Support::Testing::Exists(dir / "missing"));
    EXPECT_NE(ReadWholeFile(dir / "state/orvex/driver.log").find("driver 49"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir / "state/orvex/connection.log").find("connection 49"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir / "state/orvex/dsi.log").find("dsi 49"), std::string::npos);
}

}  // namespace
}  // namespace Orvex::DSI
