#include "Platform/Installer.h"

#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "Platform/PrivateOdbcIni.h"

namespace Orvex::Platform {
namespace {

using Testing::PrivateOdbcIni;

TEST(Installer, StorableEntriesKeepTheirMeaningWhenReadBack) {
    const std::string longestValue(Installer::MAX_LINE_BYTES - 4, 'v');  // "Key=" takes the rest
    const struct {
        const char* name;
        std::string section;
        std::string key;
        std::string value;
        bool storable;
    } cases[] = {
        {"plain", "dsn", "Host", "db.example", true},
        {"empty value", "dsn", "Host", "", true},
        {"blanks inside and around the value", "dsn", "Host", " a b ", true},
        {"equals and brackets in the value", "dsn", "Host", "a=b[c]", true},
        {"UTF-8 value", "dsn", "Host", "Zo\xC3\xAB \xE4\xB8\xAD", true},
        {"longest line", "dsn", "Key", longestValue, true},
        {"line one byte too long", "dsn", "Key", longestValue + "v", false},
        {"LF in the value", "dsn", "Host", "a\nB=c", false},
        {"CR in the value", "dsn", "Host", "a\rb", false},
        {"NUL in the value", "dsn", "Host", std::string("a\0b", 3), false},
        {"empty key", "dsn", "", "x", false},
        {"equals in the key", "dsn", "SSP_a=b", "x", false},
        {"bracket in the key", "dsn", "SSP_[a", "x", false},
        {"closing bracket in the key", "dsn", "a]", "x", false},
        {"key starts like a comment", "dsn", ";a", "x", false},
        {"key starts like a hash comment", "dsn", "#a", "x", false},
        {"blank before the key", "dsn", " a", "x", false},
        {"tab after the key", "dsn", "a\t", "x", false},
        {"LF in the key", "dsn", "a\nb", "x", false},
        {"LF in the section", "ds\nn", "a", "x", false},
        {"bracket in the section", "ds]n", "a", "x", false},
        {"blanks inside the section", "a b", "a", "x", true},
        {"blank before the section", " dsn", "a", "x", false},
        {"blank after the section", "dsn ", "a", "x", false},
        {"tab after the section", "dsn\t", "a", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.storable, Installer::IsStorableEntry(c.section, c.key, c.value));
    }
}

TEST(Installer, WritesAndReadsUtf8ThroughTheRealLibraryInBothModes) {
    PrivateOdbcIni ini;
    ASSERT_NE(nullptr, Installer::GetProfileStringFunction()) << "libodbcinst is installed with unixODBC";
    const std::string dsn = PrivateOdbcIni::Unique("utf8");
    const std::string wide = "Zo\xC3\xAB \xE4\xB8\xAD";
    const std::string longest(Installer::MAX_LINE_BYTES - 4, 'v');

    ASSERT_TRUE(Installer::WriteDsnToIni(dsn, "Orvex"));
    ASSERT_TRUE(Installer::WriteProfileString(dsn, "Name", wide, "odbc.ini"));
    ASSERT_TRUE(Installer::WriteProfileString(dsn, "Key", longest, "odbc.ini"));
    EXPECT_EQ(wide, Installer::GetProfileString(dsn, "Name", "", "odbc.ini"));
    EXPECT_EQ(longest, Installer::GetProfileString(dsn, "Key", "", "odbc.ini"));
    EXPECT_EQ("fallback", Installer::GetProfileString(dsn, "Missing", "fallback", "odbc.ini"));
    // Both-mode writes go to the user's file.
    EXPECT_NE(std::string::npos, PrivateOdbcIni::Read(ini.UserPath()).find("Name=" + wide));
    EXPECT_EQ("", PrivateOdbcIni::Read(ini.SystemPath()));

    const std::string before = PrivateOdbcIni::Read(ini.UserPath());
    EXPECT_FALSE(Installer::WriteProfileString(dsn, "Name", "a\nInjected=1", "odbc.ini"));
    EXPECT_FALSE(Installer::WriteProfileString(dsn, "Key", longest + "v", "odbc.ini"));
    EXPECT_EQ(before, PrivateOdbcIni::Read(ini.UserPath()));

    EXPECT_TRUE(Installer::DeleteProfileKey(dsn, "Name", "odbc.ini"));
    EXPECT_TRUE(Installer::DeleteProfileKey(dsn, "Name", "odbc.ini"));
    EXPECT_EQ("", Installer::GetProfileString(dsn, "Name", "", "odbc.ini"));

    ASSERT_TRUE(Installer::SetConfigMode(Installer::SYSTEM_DSN));
    Installer::ConfigMode mode = Installer::BOTH_DSN;
    ASSERT_TRUE(Installer::GetConfigMode(mode));
    EXPECT_EQ(Installer::SYSTEM_DSN, mode);
    ASSERT_TRUE(Installer::WriteDsnToIni(dsn, "Orvex"));
    ASSERT_TRUE(Installer::WriteProfileString(dsn, "Host", "system", "odbc.ini"));
    EXPECT_EQ("", Installer::GetProfileString(dsn, "Key", "", "odbc.ini"));
    EXPECT_NE(std::string::npos, PrivateOdbcIni::Read(ini.SystemPath()).find("Host=system"));
    EXPECT_EQ(std::string::npos, PrivateOdbcIni::Read(ini.UserPath()).find("Host=system"));
}

TEST(Installer, DataSourceNamesAreCheckedByTheLibrary) {
    PrivateOdbcIni ini;
    EXPECT_TRUE(Installer::IsValidDsn("Sales \xC3\xA9t\xC3\xA9"));
    for (const std::string& name : {std::string(), std::string("a=b"), std::string("a[b]"),
                                    std::string("a\0b", 3), std::string(" x "), std::string("trailing ")}) {
        EXPECT_FALSE(Installer::IsValidDsn(name)) << name;
    }
}

// The library trims what isspace() takes in the C locale from a name it reads back: a name with one at
// either end would be written to one section and read from another.
TEST(Installer, NamesWithABlankTheLibraryTrimsAreRefused) {
    PrivateOdbcIni ini;
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const bool trimmed = std::isspace(static_cast<char>(c), std::locale::classic());
        EXPECT_EQ(trimmed, Installer::IsTrimmedBlank(static_cast<char32_t>(c)));
        if (trimmed) {
            EXPECT_FALSE(Installer::IsValidDsn("vt" + std::string(1, static_cast<char>(c))));
            EXPECT_FALSE(Installer::IsValidDsn(std::string(1, static_cast<char>(c)) + "vt"));
            // Inside the name a blank stays, but a line break would end the section's line.
            EXPECT_EQ(c != '\n' && c != '\r',
                      Installer::IsValidDsn("v" + std::string(1, static_cast<char>(c)) + "t"));
        }
    }
}

TEST(Installer, UserFileIsOdbcIniFromTheEnvironmentElseTheHomeDirectory) {
    PrivateOdbcIni ini;
    EXPECT_EQ(ini.UserPath(), Installer::GetUserIniPath());
    unsetenv("ODBCINI");
    const std::string fallback = Installer::GetUserIniPath();
    EXPECT_EQ("/.odbc.ini", fallback.substr(fallback.size() - 10));
}

}  // namespace
}  // namespace Orvex::Platform
