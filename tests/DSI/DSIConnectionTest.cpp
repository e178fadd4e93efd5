#include "DSI/DSIConnection.h"

#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIConnectionPropertyTable.h"
#include "DSI/DSIException.h"
#include "DSI/IStatement.h"
#include "DSI/InvalidCatalogException.h"
#include "Support/ConnectionSetting.h"
#include "Support/InvalidOperationException.h"

namespace Orvex::DSI {
namespace {

using Support::AttributeData;
using Support::AutoPtr;
using Support::DSIConnSettingRequestMap;
using Support::orvex_wstring;

// A data source that refuses the catalog "bad" and takes its settings as the driver core does.
class TestConnection : public DSIConnection {
public:
    TestConnection() : DSIConnection(nullptr, true) {}
    void Connect(const DSIConnSettingRequestMap& settings) override { m_connectionSettings = settings; }
    AutoPtr<IStatement> CreateStatement() override { return nullptr; }
    void Disconnect() override {}
    bool PromptDialog(DSIConnSettingResponseMap&, DSIConnSettingRequestMap&, void*, bool) override {
        return false;
    }
    void UpdateConnectionSettings(const DSIConnSettingRequestMap&, DSIConnSettingResponseMap&) override {}
    bool IsValidCatalog(const orvex_wstring& catalog) override { return catalog != orvex_wstring(u"bad"); }
};

std::string TextOf(IConnection& connection, int32_t key) {
    return connection.GetProperty(key)->GetWStringValue()->GetAsEncodedString(Support::ENC_UTF8);
}

TEST(DSIConnection, EveryKeyHasItsDefault) {
    TestConnection connection;
    size_t count = 0;
    const DSIConnectionPropertyDefault* rows = DSIConnectionPropertyTable::GetDefaults(count);
    ASSERT_EQ(count, 164u);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(connection.GetProperty(rows[i].key)->GetType(), rows[i].type);
    }
    EXPECT_EQ(TextOf(connection, 40), "Y");
    EXPECT_EQ(connection.GetProperty(16)->GetUInt32Value(), 0u);
    EXPECT_EQ(TextOf(connection, 97), "N");
    EXPECT_EQ(TextOf(connection, 9), "Y");
    EXPECT_EQ(TextOf(connection, 11), "catalog");
    EXPECT_EQ(TextOf(connection, 99), "schema");
    EXPECT_EQ(TextOf(connection, 22), "");
    EXPECT_EQ(TextOf(connection, 58), "\"");
    EXPECT_EQ(TextOf(connection, 151), "\\");
    EXPECT_EQ(connection.GetProperty(81)->GetUInt16Value(), 256);
    EXPECT_EQ(connection.GetProperty(106)->GetUInt32Value(), 0xF87FFFu);
    EXPECT_THROW(connection.GetProperty(25)->GetUInt32Value(), Support::InvalidOperationException);
    for (int32_t key : {0, 165}) {
        try {
            connection.GetProperty(key);
            FAIL() << key;
        } catch (const DSIException& e) {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"DSIConnPropNotFound"));
            EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(std::to_string(key)));
        }
    }
}

TEST(DSIConnection, CapabilityGroupsAndQueries) {
    TestConnection connection;
    EXPECT_TRUE(connection.IsCatalogSupported());
    EXPECT_TRUE(connection.IsSchemaSupported());
    EXPECT_FALSE(connection.AreProceduresSupported());
    EXPECT_FALSE(connection.IsReadOnly());
    EXPECT_FALSE(connection.IsTransactionCapable());
    connection.SetCatalogSupported(false);
    EXPECT_FALSE(connection.IsCatalogSupported());
    EXPECT_EQ(TextOf(connection, 9), "N");
    connection.SetProceduresSupported(true);
    EXPECT_TRUE(connection.AreProceduresSupported());
    connection.SetReadOnly(true);
    EXPECT_TRUE(connection.IsReadOnly());
    connection.SetSchemaSupported(false);
    EXPECT_FALSE(connection.IsSchemaSupported());
    connection.SetTransactionCapable(2);
    EXPECT_TRUE(connection.IsTransactionCapable());
    // A value of another type answers false, never throws.
    connection.SetProperty(136, AttributeData::MakeNewInt32(1));
    EXPECT_FALSE(connection.IsTransactionCapable());
}

TEST(DSIConnection, RefusedCatalogKeepsTheCurrentOne) {
    TestConnection connection;
    connection.SetProperty(22, AttributeData::MakeNewWString(orvex_wstring(u"good")));
    try {
        connection.SetProperty(22, AttributeData::MakeNewWString(orvex_wstring(u"bad")));
        FAIL();
    } catch (const InvalidCatalogException& e) {
        EXPECT_EQ(e.GetDiagState(), 50);
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"InvalidCurrentCatalog"));
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(u"bad"));
    }
    EXPECT_EQ(TextOf(connection, 22), "good");
}

TEST(DSIConnection, DataSourceNameAndLocaleAreReadOnce) {
    TestConnection connection;
    DSIConnSettingRequestMap settings;
    settings.emplace(orvex_wstring(u"dsn"), Support::Variant(orvex_wstring(u"Sales")));
    settings.emplace(orvex_wstring(u"Locale"), Support::Variant(orvex_wstring(u"de-DE")));
    connection.Connect(settings);
    EXPECT_EQ(connection.GetDataSourceName(), orvex_wstring(u"Sales"));
    EXPECT_EQ(connection.GetLocale(), "de-DE");

    TestConnection early;
    EXPECT_EQ(early.GetDataSourceName(), orvex_wstring(u""));
    early.Connect(settings);
    EXPECT_EQ(early.GetDataSourceName(), orvex_wstring(u""));

    // A locale that is no locale tag never reaches a file path.
    TestConnection hostile;
    DSIConnSettingRequestMap bad;
    bad.emplace(orvex_wstring(u"LOCALE"), Support::Variant(orvex_wstring(u"../../etc")));
    hostile.Connect(bad);
    EXPECT_EQ(hostile.GetLocale(), "en-US");
}

TEST(DSIConnection, SettingsStillNeeded) {
    DSIConnSettingRequestMap request;
    request.emplace(orvex_wstring(u"HOST"), Support::Variant(orvex_wstring(u"h")));
    DSIConnSettingResponseMap response;
    DSIConnection::VerifyOptionalSetting(orvex_wstring(u"host"), request, response);
    EXPECT_TRUE(response.empty());
    DSIConnection::VerifyOptionalSetting(orvex_wstring(u"PORT"), request, response);
    DSIConnection::VerifyRequiredSetting(orvex_wstring(u"UID"), request, response);
    DSIConnection::VerifyRequiredSetting(orvex_wstring(u"port"), request, response);
    ASSERT_EQ(response.size(), 2u);
    EXPECT_TRUE(response[orvex_wstring(u"PORT")]->IsOptional());
    ASSERT_EQ(response[orvex_wstring(u"PORT")]->GetValues().size(), 1u);
    EXPECT_EQ(response[orvex_wstring(u"PORT")]->GetValues()[0].GetWStringValue(), orvex_wstring(u"?"));
    EXPECT_TRUE(response[orvex_wstring(u"UID")]->IsRequired());

    const Support::Variant* value = nullptr;
    EXPECT_TRUE(DSIConnection::GetOptionalSetting(orvex_wstring(u"Host"), request, value));
    EXPECT_EQ(value->GetWStringValue(), orvex_wstring(u"h"));
    try {
        DSIConnection::GetRequiredSetting(orvex_wstring(u"PWD"), request);
        FAIL();
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring(u"DSIReqSettingNotFound"));
        EXPECT_EQ(e.GetMessageParams()[0], orvex_wstring(u"PWD"));
    }
}

TEST(DSIConnection, BaseOperations) {
    TestConnection connection;
    orvex_wstring out;
    connection.ToNativeSQL(orvex_wstring(u"SELECT 1"), out);
    EXPECT_EQ(out, orvex_wstring(u"SELECT 1"));
    EXPECT_THROW(connection.BeginTransaction(), DSIException);
    EXPECT_THROW(connection.SetCustomProperty(5, AttributeData::MakeNewInt32(1)), DSIException);
    try {
        ThrowFuncNotSupported();
    } catch (const DSIException& e) {
        EXPECT_EQ(e.GetDiagState(), 101);
    }
    DSIPropertyMap copy;
    connection.CloneProperties(copy);
    EXPECT_EQ(copy.size(), 164u);
}

}  // namespace
}  // namespace Orvex::DSI
