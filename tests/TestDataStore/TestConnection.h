// TestConnection: a connection of the test data store; it needs no settings and cannot prompt.
#pragma once

#include "DSI/DSIConnection.h"

namespace Orvex::TestDataStore {

class TestConnection : public DSI::DSIConnection {
public:
    explicit TestConnection(DSI::IEnvironment* in_environment) : DSIConnection(in_environment, true) {}

    // A setting PWD=wrong is refused as a failed login (28000), so that tests can provoke one.
    void Connect(const Support::DSIConnSettingRequestMap& in_settings) override;
    Support::AutoPtr<DSI::IStatement> CreateStatement() override;
    void Disconnect() override {}
    // There is no dialog: a request to prompt is an error, never a cancel.
    bool PromptDialog(DSI::DSIConnSettingResponseMap& io_response,
                      Support::DSIConnSettingRequestMap& io_settings, void* in_parentWindow,
                      bool in_requiredOnly) override;
    void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap& in_settings,
                                  DSI::DSIConnSettingResponseMap& io_response) override;
};

}  // namespace Orvex::TestDataStore
