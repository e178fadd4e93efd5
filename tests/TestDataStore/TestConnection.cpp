#include "TestDataStore/TestConnection.h"

#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "TestDataStore/TestStatement.h"

namespace Orvex::TestDataStore {

void TestConnection::Connect(const Support::DSIConnSettingRequestMap& in_settings) {
    const Support::Variant* password = nullptr;
    if (GetOptionalSetting(Support::orvex_wstring(u"PWD"), in_settings, password) &&
        password->GetWStringValue() == Support::orvex_wstring(u"wrong")) {
        throw Support::ErrorException(Support::ErrorException::PreformattedMessage{},
                                      Support::SQLState("28000"), 0,
                                      Support::orvex_wstring(u"Login refused by the test data store."));
    }
}

Support::AutoPtr<DSI::IStatement> TestConnection::CreateStatement() {
    return Support::AutoPtr<DSI::IStatement>(new TestStatement(this));
}

bool TestConnection::PromptDialog(DSI::DSIConnSettingResponseMap&, Support::DSIConnSettingRequestMap&, void*,
                                  bool) {
    throw Support::ErrorException(Support::ErrorException::PreformattedMessage{}, Support::SQLState("HY000"),
                                  0, Support::orvex_wstring(u"The test data store cannot show a dialog."));
}

void TestConnection::UpdateConnectionSettings(const Support::DSIConnSettingRequestMap&,
                                              DSI::DSIConnSettingResponseMap&) {}

}  // namespace Orvex::TestDataStore
