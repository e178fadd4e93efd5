// What the message source and the loggers write through the process's driver, and that they work
// without one.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIDriver.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSI/DSILoggerBase.h"
#include "DSI/DSIMessageSource.h"
#include "DSI/IEnvironment.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"
#include "tests/SourceTree.h"

namespace Orvex::DSI {
namespace {

using Support::LogLevel;
using Support::orvex_wstring;

class RecordingLog : public DSILoggerBase {
public:
    RecordingLog() : DSILoggerBase(Support::LOG_TRACE, "", "en-US") {}
    std::vector<std::string> lines;

protected:
    void WriteLine(LogLevel level, const char*, const char*, const char* functionName, const char* format,
                   va_list arguments) override {
        lines.push_back(std::string(GetLogLevelName(level)) + " " + functionName + ": " +
                        FormatMessage(format, arguments));
    }
};

class RecordingDriver : public DSIDriver {
public:
    Support::AutoPtr<IEnvironment> CreateEnvironment() override { return nullptr; }
    Support::ILogger* GetDriverLog() override { return &log; }
    RecordingLog log;
};

class DriverLogging : public testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        const std::string root = Orvex::Testing::SourceRoot().string();
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", root + "/messages");
    }
    void TearDown() override {
        SetDSIDriver(nullptr, nullptr);
        Support::OrvexSettingReader::Destroy();
    }

    Support::TemporaryRegistry m_registry;
};

TEST_F(DriverLogging, PlaceholderMisuseIsLoggedAsWarnings) {
    RecordingDriver driver;
    SetDSIDriver(&driver, nullptr);
    const orvex_wstring result =
        DSIMessageSource::GetParmeterizedMessage(orvex_wstring(u"(x) %1% %1% %3%"), {u"a", u"b"});
    EXPECT_EQ(result, orvex_wstring(u"(x) a a %3%"));
    const std::string w1 =
        "WARN  GetParmeterizedMessage: The parameter with index = 0 has been used multiple "
        "times in error" +
        std::string(29, ' ') + "message (x)\n.";
    const std::vector<std::string> expected = {
        w1,
        "WARN  GetParmeterizedMessage: The parameter with index = 2 is out of range in error message (x)\n.",
        "WARN  GetParmeterizedMessage: The parameter with index = 1 has not been used in error message "
        "(x)\n.",
    };
    EXPECT_EQ(driver.log.lines, expected);
}

TEST_F(DriverLogging, ErrorExceptionsAreLoggedWithTheirText) {
    RecordingDriver driver;
    RecordingLog standalone;
    // Without a driver there are no message files to ask: the key is written.
    standalone.LogErrorException("N", "C", "F", DSIException(u"DSIDriverPropNotFound", {u"28"}));
    ASSERT_EQ(standalone.lines.size(), 1u);
    EXPECT_EQ(standalone.lines[0], "ERROR F: DSIDriverPropNotFound");

    SetDSIDriver(&driver, nullptr);
    DSIException error(u"DSIDriverPropNotFound", {u"28"});
    standalone.LogErrorException("N", "C", "F", error);
    ASSERT_EQ(standalone.lines.size(), 2u);
    EXPECT_EQ(standalone.lines[1].rfind("ERROR F: [Orvex][DSI] ("), 0u) << standalone.lines[1];
    EXPECT_NE(standalone.lines[1].find(") The driver has no property with the key 28."), std::string::npos);
    // The caller's exception keeps its key.
    EXPECT_EQ(error.GetMessageKeyOrText(), orvex_wstring(u"DSIDriverPropNotFound"));
}

}  // namespace
}  // namespace Orvex::DSI
