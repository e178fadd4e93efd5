// IStatement: an ODBC statement's data store object: its properties and the maker of its data engine.
#pragma once

#include <cstdint>

#include "DSI/DSIPropertyMap.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ILogger;
class IMessageSource;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IConnection;
class IDataEngine;

class IStatement {
public:
    virtual ~IStatement() = default;

    // Empties the map first; the map owns the copies it receives.
    virtual void CloneProperties(DSIPropertyMap& properties) = 0;
    virtual Support::AutoPtr<IDataEngine> CreateDataEngine() = 0;
    // Owned by the statement.
    virtual Support::AttributeData* GetCustomProperty(int32_t attribute) = 0;
    virtual Support::AttributeDataType GetCustomPropertyType(int32_t attribute) = 0;
    virtual Support::ILogger* GetLog() = 0;
    virtual Support::IMessageSource* GetMessageSource() = 0;
    // The allowed value closest to value, owned by the caller; null when value is allowed as it is.
    virtual Support::AutoPtr<Support::AttributeData> GetNearestValidValue(
        int32_t key, const Support::AttributeData* value) = 0;
    virtual IConnection* GetParentConnection() = 0;
    // Owned by the statement.
    virtual Support::AttributeData* GetProperty(int32_t key) = 0;
    virtual Support::IWarningListener* GetWarningListener() = 0;
    virtual bool IsCustomProperty(int32_t attribute) = 0;
    virtual bool IsValidPropertyValue(int32_t key, const Support::AttributeData* value) = 0;
    // The listener is borrowed and must outlive its registration.
    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;
    virtual void SetCursorName(const Support::orvex_wstring& name) = 0;
    virtual void SetCustomProperty(int32_t attribute, Support::AutoPtr<Support::AttributeData> value) = 0;
    virtual void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) = 0;
};

}  // namespace Orvex::DSI
