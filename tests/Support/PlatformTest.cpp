#include "Support/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Support/ErrorException.h"
#include "Support/ICUCodePageConverter.h"
#include "Support/StartupTrace.h"

extern char** environ;

namespace Orvex::Support {
namespace {

namespace fs = std::filesystem;

TEST(Platform, StringConversionsGoThroughItWhileItLives) {
    EXPECT_EQ(GetPlatformStringConverter(), nullptr);
    {
        Platform platform(false);
        s_platform = &platform;
        EXPECT_EQ(GetPlatformStringConverter(), &platform.GetStringConverter());
        EXPECT_EQ(orvex_wstring("caf\xC3\xA9"), orvex_wstring(u"caf\u00E9"));
        EXPECT_EQ(orvex_wstring(u"\u20AC").GetAsEncodedString(ENC_UTF8), "\xE2\x82\xAC");
    }
    EXPECT_EQ(GetPlatformStringConverter(), nullptr);
    EXPECT_EQ(s_platform, nullptr);
    EXPECT_EQ(orvex_wstring("caf\xC3\xA9"), orvex_wstring(u"caf\u00E9"));
}

TEST(Platform, ConstructorSetsTheStartupTraceSwitch) {
    {
        Platform platform(true);
        EXPECT_TRUE(IsTraceToStdErr());
    }
    Platform platform(false);
    EXPECT_FALSE(IsTraceToStdErr());
}

TEST(Platform, DefaultEncodingConverterIsMadeOnceAndKeepsItsEncoding) {
    const EncodingType saved = orvex_wstring::GetDriverManagerEncoding();
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    Platform platform(false);
    ICodePageConverter& first = platform.GetDefaultEncodingConverter();
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF8);
    EXPECT_EQ(&platform.GetDefaultEncodingConverter(), &first);
    EXPECT_EQ(dynamic_cast<ICUCodePageConverter&>(first).GetEncoding(), ENC_UTF16_LE);
    EXPECT_EQ(first.GetConvertedLength(orvex_wstring(u"ab"), true), 4);
    orvex_wstring::SetDriverManagerEncoding(saved);
}

TEST(Platform, FailedCreationOfTheDefaultConverterIsRetried) {
    const EncodingType saved = orvex_wstring::GetDriverManagerEncoding();
    Platform platform(false);
    orvex_wstring::SetDriverManagerEncoding(ENC_COUNT);
    EXPECT_THROW(platform.GetDefaultEncodingConverter(), ErrorException);
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF32_LE);
    EXPECT_EQ(platform.GetDefaultEncodingConverter().GetConvertedLength(orvex_wstring(u"a"), true), 4);
    orvex_wstring::SetDriverManagerEncoding(saved);
}

TEST(Platform, DefaultLocaleAndSystemDirectory) {
    Platform platform(false);
    EXPECT_EQ(platform.GetDefaultLocale(), orvex_wstring(icu::Locale::getDefault().getName()));
    EXPECT_FALSE(platform.GetSystemDirectory().IsNull());
    EXPECT_EQ(platform.GetSystemDirectory().GetLength(), 0);
}

// Run as a child from a copy of this program placed under a directory path far longer than 255
// characters; the parent passes the expected path in the environment.
TEST(Platform, ModulePathIsTheWholeExecutablePath) {
    Platform platform(false);
    const orvex_wstring path = platform.GetModulePath();
    if (const char* expected = std::getenv("ORVEX_EXPECTED_MODULE_PATH")) {
        EXPECT_EQ(path, orvex_wstring(expected, -3, ENC_UTF8));
        return;
    }
    EXPECT_EQ(path, orvex_wstring(fs::canonical("/proc/self/exe").c_str(), -3, ENC_UTF8));

    char pattern[] = "/tmp/orvex-module-path-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root(pattern);
    fs::path directory = root;
    for (int i = 0; i < 6; ++i) {
        directory /= std::string(60, static_cast<char>('a' + i)) + "\xC3\xA9";
    }
    fs::create_directories(directory);
    const fs::path copy = directory / "platform-test";
    fs::copy_file("/proc/self/exe", copy);
    fs::permissions(copy, fs::perms::owner_all);
    ASSERT_GT(copy.string().size(), 300u);

    const std::string expectation = "ORVEX_EXPECTED_MODULE_PATH=" + copy.string();
    std::vector<char*> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        environment.push_back(*e);
    }
    environment.push_back(const_cast<char*>(expectation.c_str()));
    environment.push_back(nullptr);
    std::string filter = "--gtest_filter=Platform.ModulePathIsTheWholeExecutablePath";
    char* arguments[] = {const_cast<char*>(copy.c_str()), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, copy.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::remove_all(root);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw another path";
}

}  // namespace
}  // namespace Orvex::Support
