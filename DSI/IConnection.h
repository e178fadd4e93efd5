// IConnection: an ODBC connection's data store object: connecting, transactions, properties and the
// maker of statements.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/DSIConnSettingResponseMap.h"
#include "DSI/DSIPropertyMap.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::Support {
class ILogger;
class IMessageSource;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IEnvironment;
class IStatement;
class ITransactionStateListener;

class IConnection {
public:
    virtual ~IConnection() = default;

    virtual void BeginTransaction() = 0;
    // Empties the map first; the map owns the copies it receives.
    virtual void CloneProperties(DSIPropertyMap& properties) = 0;
    virtual void Commit() = 0;
    virtual void Connect(const Support::DSIConnSettingRequestMap& requestSettings) = 0;
    virtual Support::AutoPtr<IStatement> CreateStatement() = 0;
    virtual void Disconnect() = 0;
    // Owned by the connection.
    virtual Support::AttributeData* GetCustomProperty(int32_t key) = 0;
    virtual Support::AttributeDataType GetCustomPropertyType(int32_t key) = 0;
    virtual const Support::orvex_wstring& GetDataSourceName() = 0;
    virtual const std::string& GetLocale() = 0;
    virtual Support::ILogger* GetLog() = 0;
    virtual Support::IMessageSource* GetMessageSource() = 0;
    virtual IEnvironment* GetParentEnvironment() = 0;
    // Owned by the connection.
    virtual Support::AttributeData* GetProperty(int32_t key) = 0;
    virtual bool IsCustomProperty(int32_t key) = 0;
    // Shows the data source's connection dialog over parentWindow; true when the user confirmed, and
    // then the dialog's values are in requestSettings.
    virtual bool PromptDialog(DSIConnSettingResponseMap& responseSettings,
                              Support::DSIConnSettingRequestMap& requestSettings, void* parentWindow,
                              bool requiredOnly) = 0;
    // Listeners are borrowed and must outlive their registration.
    virtual void RegisterTransactionStateListener(ITransactionStateListener* listener) = 0;
    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;
    virtual void Rollback() = 0;
    virtual void SetCustomProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) = 0;
    virtual void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) = 0;
    virtual void ToNativeSQL(const Support::orvex_wstring& in, Support::orvex_wstring& out) = 0;
    // Puts every setting still needed to connect into responseSettings.
    virtual void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap& requestSettings,
                                          DSIConnSettingResponseMap& responseSettings) = 0;
};

}  // namespace Orvex::DSI
