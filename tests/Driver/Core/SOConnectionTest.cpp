#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "DSI/IDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IStatement.h"
#include "Driver/Core/DriverObjectsFixture.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/ScriptedDialogHost.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/Variant.h"

namespace Orvex::SparkODBC {
namespace {

using Support::orvex_wstring;

std::string SOConnectionUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

std::string TextProperty(SOConnection& connection, int32_t key) {
    return SOConnectionUtf8(*connection.GetProperty(key)->GetWStringValue());
}

using SOConnectionObject = DriverObjectsFixture;

TEST_F(SOConnectionObject, PublishesTheDataSourceProperties) {
    auto connection = NewConnection();
    const struct {
        int32_t key;
        const char* text;
    } texts[] = {
        {41, "Spark SQL"}, {101, "Spark SQL"}, {42, "0.8.1"}, {58, "`"}, {22, "SPARK"}, {151, "\\"},
        {99, "schema"},    {96, "procedure"},  {97, "Y"},     {40, "N"}, {1, "N"},      {13, ""},
    };
    for (const auto& c : texts) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TextProperty(*connection, c.key), c.text);
    }
    const struct {
        int32_t key;
        Support::AttributeDataType type;
        uint64_t value;
    } numbers[] = {
        {16, Support::ATTR_UINT32, 0},      {90, Support::ATTR_UINT32, 8386415},
        {91, Support::ATTR_INT16, 1},       {24, Support::ATTR_UINT32, 1024},
        {25, Support::ATTR_UINT_NATIVE, 0}, {17, Support::ATTR_INT32, 1},
        {100, Support::ATTR_UINT32, 5},     {81, Support::ATTR_UINT16, 128},
        {160, Support::ATTR_UINT32, 346},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.key);
        const Support::AttributeData* value = connection->GetProperty(c.key);
        ASSERT_EQ(value->GetType(), c.type);
        switch (c.type) {
        case Support::ATTR_INT16:
            EXPECT_EQ(static_cast<uint64_t>(value->GetInt16Value()), c.value);
            break;
        case Support::ATTR_INT32:
            EXPECT_EQ(static_cast<uint64_t>(value->GetInt32Value()), c.value);
            break;
        case Support::ATTR_UINT_NATIVE:
            EXPECT_EQ(value->GetUIntNativeValue(), c.value);
            break;
        default:
            EXPECT_EQ(value->GetUInt32Value(), c.value);
        }
    }
}

TEST_F(SOConnectionObject, AcceptsOnlyTheSparkCatalog) {
    auto connection = NewConnection();
    for (const char16_t* name : {u"SPARK", u"spark", u"Spark"}) {
        EXPECT_TRUE(connection->IsValidCatalog(orvex_wstring(name)));
    }
    for (const char16_t* name : {u"", u"sparks", u"hive", u"SPARK "}) {
        EXPECT_FALSE(connection->IsValidCatalog(orvex_wstring(name)));
    }
}

TEST_F(SOConnectionObject, ConversionMasksFollowCapabilityAndUnicodeTypes) {
    auto connection = NewConnection();
    const auto mask = [&connection](int32_t key) { return connection->GetProperty(key)->GetUInt32Value(); };

    connection->GetSettings().m_capabilityLevel = 4;
    connection->GetSettings().m_useUnicodeSqlCharacterTypes = true;
    connection->UpdateSQLtoSQLConversionsConnectionProperties();
    const uint32_t full = 0x70DE | 0x800000 | 0x20800 | 0x8000 | 0x200000;
    EXPECT_EQ(mask(128), full);  // WCHAR
    EXPECT_EQ(mask(130), full);  // WVARCHAR
    EXPECT_EQ(mask(109), 0u);    // CHAR
    EXPECT_EQ(mask(127), 0u);    // VARCHAR
    EXPECT_EQ(mask(111), full);  // DATE

    connection->GetSettings().m_capabilityLevel = 0;
    connection->GetSettings().m_useUnicodeSqlCharacterTypes = false;
    connection->UpdateSQLtoSQLConversionsConnectionProperties();
    for (int32_t key : {125, 122, 115, 106, 121, 113, 108, 127}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(mask(key), 0x70DEu | 0x100u);
    }
    for (int32_t key : {124, 126, 111, 112, 109, 128, 130, 107, 110}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(mask(key), 0u);
    }
}

TEST_F(SOConnectionObject, DriverVersionIsTheOnlyCustomProperty) {
    auto connection = NewConnection();
    EXPECT_TRUE(connection->IsCustomProperty(30000));
    EXPECT_EQ(SOConnectionUtf8(*connection->GetCustomProperty(30000)->GetWStringValue()), "1.0.9.1009");
    EXPECT_EQ(connection->GetCustomPropertyType(30000), Support::ATTR_WSTRING);
    connection->SetCustomProperty(30000, Support::AttributeData::MakeNewWString(orvex_wstring(u"2")));
    EXPECT_EQ(SOConnectionUtf8(*connection->GetCustomProperty(30000)->GetWStringValue()), "1.0.9.1009");

    EXPECT_FALSE(connection->IsCustomProperty(30001));
    for (int32_t key : {30001, 0}) {
        try {
            connection->GetCustomProperty(key);
            ADD_FAILURE() << key;
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ(SOConnectionUtf8(error.GetMessageKeyOrText()), "CustomPropNotFound");
        }
        EXPECT_THROW(connection->GetCustomPropertyType(key), Support::ErrorException);
    }
}

TEST_F(SOConnectionObject, EachConnectionLogsToAFileOfItsOwn) {
    auto first = NewConnection();
    auto second = NewConnection();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_logDir)) {
        const std::string name = entry.path().filename();
        if (name.find("_connection_") != std::string::npos) {
            names.push_back(name);
        }
    }
    ASSERT_EQ(names.size(), 2u);
    std::sort(names.begin(), names.end());
    // The counter is process-wide, so only the step between the two is fixed.
    const auto number = [](const std::string& name) {
        const size_t start = name.rfind('_') + 1;
        return std::stoul(name.substr(start, name.size() - start - 4));
    };
    const unsigned long a = number(names[0]);
    const unsigned long b = number(names[1]);
    EXPECT_EQ(std::max(a, b) - std::min(a, b), 1u);
    for (const std::string& name : names) {
        EXPECT_EQ(name.substr(name.size() - 4), ".log");
    }
}

// Without a display no dialog opens: the application learns the user was never asked.
TEST_F(SOConnectionObject, APromptThatCannotBeShownFailsAsADialogFailure) {
    auto connection = NewConnection();
    DSI::DSIConnSettingResponseMap response;
    Support::DSIConnSettingRequestMap request;
    request[orvex_wstring(u"Host")] = Support::Variant(orvex_wstring(u"h"));
    try {
        connection->PromptDialog(response, request, nullptr, false);
        ADD_FAILURE();
    } catch (const Support::ErrorException& error) {
        EXPECT_EQ(error.GetDiagState(), static_cast<Support::DiagState>(105));
        EXPECT_EQ(SOConnectionUtf8(error.GetMessageKeyOrText()), "DialogFailed");
    }
}

TEST_F(SOConnectionObject, ThePromptWritesWhatTheUserConfirmedIntoTheSettings) {
    namespace Ids = Quarn::QuarnMainDialogIds;
    Platform::Testing::ScriptedDialogHost host;
    const struct {
        bool requiredOnly;
        bool confirm;
        bool answered;
        const char* uid;
        const char* pwd;
        // A setting the prompt shows at what the connection would use anyway stays out of the settings.
        const char* pollInterval;
    } cases[] = {
        {false, true, true, "bob", "pw", "<none>"},
        {true, true, true, "bob", "pw", "<none>"},
        {false, false, false, "alice", "<none>", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.requiredOnly) + std::to_string(c.confirm));
        host.SetScript(DriverSupport::DSDialogTemplates::DSN_CONFIGURATION,
                       [&c](Platform::DialogWindow& window) {
                           EXPECT_EQ(window.IsItemEnabled(Ids::DESCRIPTION), !c.requiredOnly);
                           EXPECT_TRUE(window.UserType(Ids::USER_NAME, u"bob"));
                           EXPECT_TRUE(window.UserType(Ids::PASSWORD, u"pw"));
                           window.UserClick(c.confirm ? Ids::OK : Ids::CANCEL);
                       });
        auto connection = NewConnection();
        DSI::DSIConnSettingResponseMap response;
        Support::DSIConnSettingRequestMap settings;
        for (const auto& [key, value] : {std::pair<const char16_t*, const char16_t*>{u"Host", u"zk1:2181"},
                                         {u"AuthMech", u"3"},
                                         {u"ThriftTransport", u"1"},
                                         {u"ServiceDiscoveryMode", u"1"},
                                         {u"ZKNamespace", u"hs2/ns"},
                                         {u"UID", u"alice"}}) {
            settings[orvex_wstring(key)] = Support::Variant(orvex_wstring(value));
        }
        EXPECT_EQ(connection->PromptDialog(response, settings, nullptr, c.requiredOnly), c.answered);
        const auto value = [&settings](const char16_t* key) {
            const auto found = settings.find(orvex_wstring(key));
            return found == settings.end() ? std::string("<none>")
                                           : SOConnectionUtf8(found->second.GetWStringValue());
        };
        EXPECT_EQ(value(u"UID"), c.uid);
        EXPECT_EQ(value(u"PWD"), c.pwd);
        EXPECT_EQ(value(u"AsyncExecPollInterval"), c.pollInterval);
        // The dialog has no discovery box: a ZooKeeper connection stays one.
        EXPECT_EQ(value(u"ServiceDiscoveryMode"), "1");
        EXPECT_EQ(value(u"ZKNamespace"), "hs2/ns");
        EXPECT_EQ(value(u"Host"), "zk1:2181");
    }
}

TEST(SOConnectionVersion, ParsesMajorMinorAndPatch) {
    const struct {
        const char* text;
        bool parsed;
        uint16_t major, minor, patch;
    } cases[] = {
        {"1.5.0", true, 1, 5, 0},
        {"1.5", true, 1, 5, 99},  // no patch: the patch keeps what it
                                  // held
        {"2.4.8-SNAPSHOT", true, 2, 4, 99},
        {"1.2.1.7", true, 1, 2, 1},
        {"", false, 0, 8, 99},
        {"abc", false, 0, 8, 99},
        {"1", false, 0, 8, 99},
        {"1.x", false, 0, 8, 99},
        {"-1.2", false, 0, 8, 99},
        {"70000.1", false, 0, 8, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint16_t major = 0;
        uint16_t minor = 8;
        uint16_t patch = 99;
        EXPECT_EQ(SOConnection::ParseVersionString(c.text, nullptr, major, minor, &patch), c.parsed);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
        EXPECT_EQ(patch, c.patch);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
