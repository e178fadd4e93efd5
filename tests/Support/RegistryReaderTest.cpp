#include "Support/RegistryReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Support/ProductException.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::Support {
namespace {

std::string RegistryReaderUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

// name=value pairs in the map's order, names as stored.
std::string Dump(const DSIConnSettingRequestMap& values) {
    std::string text;
    for (const auto& [name, value] : values) {
        text += RegistryReaderUtf8(name) + "=" + value.GetStringValue() + ";";
    }
    return text;
}

const orvex_wstring kRegistryReaderNone;
const orvex_wstring kKey(u"SOFTWARE\\Orvex");

TEST(RegistryReader, ChoosesTheStoreByHiveName) {
    TemporaryRegistry registry;
    registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nFrom=user\n[SOFTWARE\\Orvex\\UserOnly]\nFrom=user\n");
    registry.WriteSystem(
        "[SOFTWARE\\Orvex\\Driver]\nFrom=system\nSystemOnly=1\n[SOFTWARE\\Orvex\\SystemOnly]\nFrom=system\n");
    struct Case {
        const char* hive;
        const char* subkey;
        const char* expected;
    };
    const Case cases[] = {
        // The first store that holds the key is the only one read: values are never merged.
        {"", "Driver", "FROM=user;"},
        {"", "SystemOnly", "FROM=system;"},
        {"HKEY_LOCAL_MACHINE", "Driver", "FROM=system;SYSTEMONLY=1;"},
        {"HKEY_LOCAL_MACHINE", "UserOnly", ""},
        {"HKEY_CURRENT_USER", "SystemOnly", ""},
        {"hkey_local_machine", "Driver", "FROM=user;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hive) + "|" + c.subkey);
        DSIConnSettingRequestMap values;
        RegistryReader(0).ReadValues(values, orvex_wstring(c.hive), kKey, orvex_wstring(c.subkey), false);
        EXPECT_EQ(Dump(values), c.expected);
    }
}

TEST(RegistryReader, NamesAreUpperCasedInAsciiOnlyWhateverTheLocale) {
    TemporaryRegistry registry;
    registry.WriteUser(
        "[SOFTWARE\\Orvex\\Driver]\nlogLevel=4\nDriverLocale=fr-FR\nGr\xC3\xB6\xC3\x9F"
        "e=\xE2\x82\xAC\n");
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    ASSERT_TRUE(U_SUCCESS(status));

    DSIConnSettingRequestMap upper;
    RegistryReader(0).ReadValues(upper, orvex_wstring(u""), kKey, orvex_wstring(u"Driver"), false);
    DSIConnSettingRequestMap asStored;
    RegistryReader(1).ReadValues(asStored, orvex_wstring(u""), kKey, orvex_wstring(u"Driver"), false);
    icu::Locale::setDefault(saved, status);

    EXPECT_EQ(Dump(upper),
              "DRIVERLOCALE=fr-FR;GR\xC3\xB6\xC3\x9F"
              "E=\xE2\x82\xAC;LOGLEVEL=4;");
    EXPECT_EQ(Dump(asStored),
              "DriverLocale=fr-FR;Gr\xC3\xB6\xC3\x9F"
              "e=\xE2\x82\xAC;logLevel=4;");
    for (const auto& entry : upper) {
        EXPECT_EQ(entry.second.GetType(), VARIANT_WSTRING);
    }
    EXPECT_EQ(upper.count(orvex_wstring(u"loglevel")), 1u);
}

TEST(RegistryReader, SkipsDriverUnlessAskedAndKeepsWhatTheMapHeld) {
    TemporaryRegistry registry;
    registry.WriteUser("[SOFTWARE\\Orvex]\ndriver=/lib/x.so\nHost=new\n");
    DSIConnSettingRequestMap values;
    values[orvex_wstring(u"HOST")] = Variant("old");
    values[orvex_wstring(u"Kept")] = Variant("kept");
    RegistryReader(1).ReadValues(values, orvex_wstring(u""), kKey, kRegistryReaderNone, false);
    EXPECT_EQ(Dump(values), "HOST=new;Kept=kept;");

    RegistryReader(1).ReadValues(values, orvex_wstring(u""), kKey, orvex_wstring(u""), true);
    EXPECT_EQ(Dump(values), "driver=/lib/x.so;HOST=new;Kept=kept;");

    RegistryReader(1).ReadValues(values, orvex_wstring(u""), orvex_wstring(u"SOFTWARE\\Missing"),
                                 kRegistryReaderNone, true);
    EXPECT_EQ(values.size(), 3u);
}

TEST(RegistryReader, UnreadableStoreIsAnErrorNamingTheLine) {
    TemporaryRegistry registry;
    registry.WriteUser("[SOFTWARE\\Orvex]\nno equals sign\n");
    registry.WriteSystem("[SOFTWARE\\Orvex]\nHost=system\n");
    DSIConnSettingRequestMap values;
    try {
        RegistryReader(0).ReadValues(values, orvex_wstring(u""), kKey, kRegistryReaderNone, false);
        ADD_FAILURE() << "accepted";
    } catch (const ProductException& error) {
        EXPECT_EQ(RegistryReaderUtf8(error.GetMessageKeyOrText()), "RegKeyNotFound");
        ASSERT_EQ(error.GetMessageParams().size(), 1u);
        EXPECT_NE(RegistryReaderUtf8(error.GetMessageParams()[0]).find(registry.UserPath() + ":2:"),
                  std::string::npos);
    }
    EXPECT_TRUE(values.empty());
}

TEST(RegistryReader, ReadKeysGathersSubkeysUnderLowerCaseNames) {
    TemporaryRegistry registry;
    registry.WriteSystem(
        "[SOFTWARE\\ODBC\\ODBC.INI]\nDefault=Sales\n"
        "[SOFTWARE\\ODBC\\ODBC.INI\\Sales DSN]\nDriver=/x.so\nHost=h1\n"
        "[SOFTWARE\\ODBC\\ODBC.INI\\INFO]\nPort=1\n"
        "[SOFTWARE\\ODBC\\ODBC.INI\\INFO\\Deeper]\nIgnored=1\n");
    const orvex_wstring key(u"SOFTWARE\\ODBC\\ODBC.INI");

    RegistryReader::KeyMap all;
    RegistryReader(1).ReadKeys(all, orvex_wstring(u""), key, kRegistryReaderNone);
    std::vector<std::string> names;
    for (const auto& [name, values] : all) {
        names.push_back(RegistryReaderUtf8(name) + "{" + Dump(values) + "}");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"{Default=Sales;}", "info{Port=1;}", "sales dsn{Host=h1;}"}));

    RegistryReader::KeyMap one;
    RegistryReader(0).ReadKeys(one, orvex_wstring(u"HKEY_LOCAL_MACHINE"), key, orvex_wstring(u"Sales DSN"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(RegistryReaderUtf8(one.begin()->first), "sales dsn");
    EXPECT_EQ(Dump(one.begin()->second), "HOST=h1;");

    RegistryReader::KeyMap none;
    RegistryReader(0).ReadKeys(none, orvex_wstring(u""), key, orvex_wstring(u"Missing"));
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace Orvex::Support
