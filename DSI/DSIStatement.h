// DSIStatement: the base of a data source's statement: its property store with the standard
// statement attributes and the limits that bound them.
#pragma once

#include <cstdint>

#include "DSI/DSIPropertyMap.h"
#include "DSI/IStatement.h"

namespace Orvex::DSI {

class DSIStatement : public IStatement {
public:
    ~DSIStatement() override;

    DSIStatement(const DSIStatement&) = delete;
    DSIStatement& operator=(const DSIStatement&) = delete;

    void CloneProperties(DSIPropertyMap& properties) override;
    // The base has no custom properties: these throw DSIException "CustomPropNotFound".
    Support::AttributeData* GetCustomProperty(int32_t attribute) override;
    Support::AttributeDataType GetCustomPropertyType(int32_t attribute) override;
    Support::ILogger* GetLog() override;
    Support::IMessageSource* GetMessageSource() override;
    // The maximum or minimum that value passes, as a copy; null when value is allowed or the range
    // is a single value. Throws "DSIStmtPropLimitNotFound" for a key without limits.
    Support::AutoPtr<Support::AttributeData> GetNearestValidValue(
        int32_t key, const Support::AttributeData* value) override;
    IConnection* GetParentConnection() override { return m_parentConnection; }
    Support::AttributeData* GetProperty(int32_t key) override;
    Support::IWarningListener* GetWarningListener() override { return m_warningListener; }
    bool IsCustomProperty(int32_t) override { return false; }
    // Within the key's maximum (0: none) and minimum; key 5 is always valid. Throws
    // "DSIStmtPropLimitNotFound" for a key without limits.
    bool IsValidPropertyValue(int32_t key, const Support::AttributeData* value) override;
    void RegisterWarningListener(Support::IWarningListener* listener) override {
        m_warningListener = listener;
    }
    void SetCursorName(const Support::orvex_wstring&) override {}
    void SetCustomProperty(int32_t attribute, Support::AutoPtr<Support::AttributeData> value) override;
    // No limit check here: the ODBC layer checks first.
    void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) override;

protected:
    DSIStatement(IConnection* parentConnection, bool setDefaults);

private:
    void SetDefaultProperties();
    // The stored maximum (0 counts as none) and minimum of a limited key; throws for other keys.
    void GetLimits(int32_t key, Support::AttributeData*& maximum, Support::AttributeData*& minimum);
    Support::AttributeData* FindProperty(int32_t key);

    DSIPropertyMap m_properties;
    Support::IWarningListener* m_warningListener = nullptr;
    IConnection* m_parentConnection;
};

}  // namespace Orvex::DSI
