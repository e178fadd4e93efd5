// FakeObjectChain: a driver, environment, connection and statement that hold only their properties, for
// tests of the code that reads properties up the object chain.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "DSI/DSIException.h"
#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI::Testing {

// Properties by key; a missing key throws the store's DSIException with the key, as the bases do. A
// read is counted in the entry it finds, so that a read costs one lookup, as a real connection's does.
class PropertyStore {
public:
    explicit PropertyStore(const char* in_missingKey) : m_missingKey(in_missingKey) {}

    Support::AttributeData* Get(int32_t in_key) {
        const auto found = m_values.find(in_key);
        if (found == m_values.end()) {
            throw DSIException(Support::orvex_wstring(m_missingKey),
                               {Support::orvex_wstring(std::to_string(in_key))});
        }
        ++found->second.reads;
        return found->second.value.get();
    }
    // A replaced value keeps the reads counted so far.
    void Set(int32_t in_key, Support::AutoPtr<Support::AttributeData> in_value) {
        m_values[in_key].value = std::move(in_value);
    }
    void Remove(int32_t in_key) { m_values.erase(in_key); }
    int Reads(int32_t in_key) const {
        const auto found = m_values.find(in_key);
        return found == m_values.end() ? 0 : found->second.reads;
    }

private:
    struct Entry {
        Support::AutoPtr<Support::AttributeData> value;
        int reads = 0;
    };

    const char* m_missingKey;
    std::map<int32_t, Entry> m_values;
};

[[noreturn]] inline void Unused() {
    throw std::logic_error("not used by the catalog tests");
}

class FakeDriver : public IDriver {
public:
    Support::AutoPtr<IEnvironment> CreateEnvironment() override { Unused(); }
    Support::ILogger* GetDriverLog() override { return nullptr; }
    EventHandler GetEventHandler() override { return nullptr; }
    void* GetDriverModule() override { return nullptr; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    Support::AttributeData* GetProperty(int32_t in_key) override { return properties.Get(in_key); }
    bool IsUnloading() override { return false; }
    void SetUnloading() override {}
    void SetDriverModule(void*) override {}
    void CreateSupportFactories(Support::AutoPtr<Support::TypedDataFactoryProvider>&) override { Unused(); }
    void CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>&) override { Unused(); }

    PropertyStore properties{"DSIDriverPropNotFound"};
};

class FakeEnvironment : public IEnvironment {
public:
    explicit FakeEnvironment(IDriver* in_driver) : m_driver(in_driver) {}

    Support::AutoPtr<IConnection> CreateConnection(Support::ICredentials&) override { Unused(); }
    Support::AutoPtr<IConnection> CreateConnection() override { Unused(); }
    Support::ILogger* GetLog() override { return nullptr; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    IDriver* GetParentDriver() override { return m_driver; }
    Support::AttributeData* GetProperty(int32_t in_key) override { return properties.Get(in_key); }
    void RegisterWarningListener(Support::IWarningListener*) override {}
    void SetProperty(int32_t in_key, Support::AutoPtr<Support::AttributeData> in_value) override {
        properties.Set(in_key, std::move(in_value));
    }

    PropertyStore properties{"DSIEnvPropNotFound"};

private:
    IDriver* m_driver;
};

class FakeConnection : public IConnection {
public:
    explicit FakeConnection(IEnvironment* in_environment) : m_environment(in_environment) {}

    void BeginTransaction() override {}
    void CloneProperties(DSIPropertyMap&) override { Unused(); }
    void Commit() override {}
    void Connect(const Support::DSIConnSettingRequestMap&) override {}
    Support::AutoPtr<IStatement> CreateStatement() override { Unused(); }
    void Disconnect() override {}
    Support::AttributeData* GetCustomProperty(int32_t) override { Unused(); }
    Support::AttributeDataType GetCustomPropertyType(int32_t) override { Unused(); }
    const Support::orvex_wstring& GetDataSourceName() override { return m_name; }
    const std::string& GetLocale() override { return m_locale; }
    Support::ILogger* GetLog() override { return nullptr; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    IEnvironment* GetParentEnvironment() override { return m_environment; }
    Support::AttributeData* GetProperty(int32_t in_key) override { return properties.Get(in_key); }
    bool IsCustomProperty(int32_t) override { return false; }
    bool PromptDialog(DSIConnSettingResponseMap&, Support::DSIConnSettingRequestMap&, void*, bool) override {
        Unused();
    }
    void RegisterTransactionStateListener(ITransactionStateListener*) override {}
    void RegisterWarningListener(Support::IWarningListener*) override {}
    void Rollback() override {}
    void SetCustomProperty(int32_t, Support::AutoPtr<Support::AttributeData>) override { Unused(); }
    void SetProperty(int32_t in_key, Support::AutoPtr<Support::AttributeData> in_value) override {
        properties.Set(in_key, std::move(in_value));
    }
    void ToNativeSQL(const Support::orvex_wstring& in_text, Support::orvex_wstring& out_text) override {
        out_text = in_text;
    }
    void UpdateConnectionSettings(const Support::DSIConnSettingRequestMap&,
                                  DSIConnSettingResponseMap&) override {}

    PropertyStore properties{"DSIConnPropNotFound"};

private:
    IEnvironment* m_environment;
    Support::orvex_wstring m_name{u""};
    std::string m_locale;
};

class FakeStatement : public IStatement {
public:
    explicit FakeStatement(IConnection* in_connection) : m_connection(in_connection) {}

    void CloneProperties(DSIPropertyMap&) override { Unused(); }
    Support::AutoPtr<IDataEngine> CreateDataEngine() override { Unused(); }
    Support::AttributeData* GetCustomProperty(int32_t) override { Unused(); }
    Support::AttributeDataType GetCustomPropertyType(int32_t) override { Unused(); }
    Support::ILogger* GetLog() override { return log; }
    Support::IMessageSource* GetMessageSource() override { return nullptr; }
    Support::AutoPtr<Support::AttributeData> GetNearestValidValue(int32_t,
                                                                  const Support::AttributeData*) override {
        return nullptr;
    }
    IConnection* GetParentConnection() override { return m_connection; }
    Support::AttributeData* GetProperty(int32_t) override { Unused(); }
    Support::IWarningListener* GetWarningListener() override { return warnings; }
    bool IsCustomProperty(int32_t) override { return false; }
    bool IsValidPropertyValue(int32_t, const Support::AttributeData*) override { return true; }
    void RegisterWarningListener(Support::IWarningListener*) override {}
    void SetCursorName(const Support::orvex_wstring&) override {}
    void SetCustomProperty(int32_t, Support::AutoPtr<Support::AttributeData>) override { Unused(); }
    void SetProperty(int32_t, Support::AutoPtr<Support::AttributeData>) override { Unused(); }

    Support::ILogger* log = nullptr;
    Support::IWarningListener* warnings = nullptr;

private:
    IConnection* m_connection;
};

// The four objects wired together, with the properties the catalog code reads: the name lengths of the
// connection, the ODBC version of the environment and the row-filter switch of the driver.
struct FakeObjectChain {
    explicit FakeObjectChain(int32_t in_odbcVersion = 3) {
        for (int32_t key : {66, 68, 76, 78, 81, 83, 85}) {
            connection.SetProperty(key, Support::AttributeData::MakeNewUInt16(128));
        }
        environment.SetProperty(3, Support::AttributeData::MakeNewInt32(in_odbcVersion));
        driver.properties.Set(22, Support::AttributeData::MakeNewUInt32(1));
    }

    FakeDriver driver;
    FakeEnvironment environment{&driver};
    FakeConnection connection{&environment};
    FakeStatement statement{&connection};
};

}  // namespace Orvex::DSI::Testing
