// DSIConnection: the base of a data source's connection: the connection properties with their
// defaults, the settings of the last connect, and the exchange of settings still needed.
#pragma once

#include <cstdint>
#include <string>

#include "DSI/DSIConnSettingResponseMap.h"
#include "DSI/DSIPropertyMap.h"
#include "DSI/IConnection.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// Throws DSIException "FuncNotSupported" with HYC00 (optional feature not implemented).
[[noreturn]] void ThrowFuncNotSupported();

class DSIConnection : public IConnection {
public:
    ~DSIConnection() override;

    DSIConnection(const DSIConnection&) = delete;
    DSIConnection& operator=(const DSIConnection&) = delete;

    // Transactions are the data source's: these throw DSIException "FuncNotSupported".
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

    void CloneProperties(DSIPropertyMap& properties) override;
    // The base has no custom properties: these throw "CustomPropNotFound".
    Support::AttributeData* GetCustomProperty(int32_t key) override;
    Support::AttributeDataType GetCustomPropertyType(int32_t key) override;
    void SetCustomProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;
    bool IsCustomProperty(int32_t) override { return false; }

    // The "DSN" setting, read once per connection; empty without one.
    const Support::orvex_wstring& GetDataSourceName() override;
    // The "LOCALE" setting, read once per connection, when it is a locale tag; otherwise the
    // DriverLocale setting (or "en-US"). Never a path: the locale names message files.
    const std::string& GetLocale() override;
    Support::ILogger* GetLog() override;
    Support::IMessageSource* GetMessageSource() override;
    IEnvironment* GetParentEnvironment() override { return m_parentEnvironment; }
    Support::AttributeData* GetProperty(int32_t key) override;
    // Key 22 (the current catalog) is first offered to IsValidCatalog; a refused name throws
    // InvalidCatalogException "InvalidCurrentCatalog" and the current catalog stays.
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;
    void RegisterTransactionStateListener(ITransactionStateListener* listener) override {
        m_transactionStateListener = listener;
    }
    void RegisterWarningListener(Support::IWarningListener* listener) override {
        m_warningListener = listener;
    }
    void ToNativeSQL(const Support::orvex_wstring& in, Support::orvex_wstring& out) override { out = in; }

    virtual bool IsValidCatalog(const Support::orvex_wstring&) { return true; }

    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }

    // Capability groups, written through SetProperty so that a data source's override sees them.
    void SetCatalogSupported(bool supported);
    void SetReadOnly(bool readOnly);
    void SetSchemaSupported(bool supported);
    void SetProceduresSupported(bool supported);
    void SetTransactionCapable(uint16_t level);
    // False whenever a property is missing or of another type.
    bool IsCatalogSupported();
    bool IsSchemaSupported();
    bool AreProceduresSupported();
    bool IsTransactionCapable();
    bool IsReadOnly();

    // Adds the name to responseSettings, as an optional (or required) setting with the single value
    // "?", unless requestSettings has a value for it; an entry already in responseSettings stays.
    static void VerifyOptionalSetting(const Support::orvex_wstring& name,
                                      const Support::DSIConnSettingRequestMap& requestSettings,
                                      DSIConnSettingResponseMap& responseSettings);
    static void VerifyRequiredSetting(const Support::orvex_wstring& name,
                                      const Support::DSIConnSettingRequestMap& requestSettings,
                                      DSIConnSettingResponseMap& responseSettings);
    // value borrows from requestSettings.
    static bool GetOptionalSetting(const Support::orvex_wstring& name,
                                   const Support::DSIConnSettingRequestMap& requestSettings,
                                   const Support::Variant*& value);
    static const Support::Variant& GetRequiredSetting(
        const Support::orvex_wstring& name, const Support::DSIConnSettingRequestMap& requestSettings);
    // DSIException "DSIReqSettingNotFound" (HY000) naming the setting.
    [[noreturn]] static void ThrowRequiredSettingNotFound(const Support::orvex_wstring& name);

protected:
    DSIConnection(IEnvironment* parentEnvironment, bool setDefaults);

    void SetDefaultProperties();

    // A data source's Connect replaces these with the settings it was given.
    Support::DSIConnSettingRequestMap m_connectionSettings;

private:
    static void VerifySetting(const Support::orvex_wstring& name, int32_t kind,
                              const Support::DSIConnSettingRequestMap& requestSettings,
                              DSIConnSettingResponseMap& responseSettings);
    // The property's text, or empty when it is missing or not text.
    Support::orvex_wstring GetText(int32_t key);

    DSIPropertyMap m_properties;
    IEnvironment* m_parentEnvironment;
    ITransactionStateListener* m_transactionStateListener = nullptr;
    std::string m_locale;
    bool m_localeRead = false;
    Support::IWarningListener* m_warningListener = nullptr;
    Support::orvex_wstring m_dataSourceName;
    bool m_nameRead = false;
};

}  // namespace Orvex::DSI
