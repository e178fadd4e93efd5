// IEnvironment: an ODBC environment's data store object, the maker of connections.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class AttributeData;
class ICredentials;
class ILogger;
class IMessageSource;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IConnection;
class IDriver;

class IEnvironment {
public:
    virtual ~IEnvironment() = default;

    // For connections made with the process's own credentials; the credentials stay the caller's.
    virtual Support::AutoPtr<IConnection> CreateConnection(Support::ICredentials& credentials) = 0;
    virtual Support::AutoPtr<IConnection> CreateConnection() = 0;
    virtual Support::ILogger* GetLog() = 0;
    virtual Support::IMessageSource* GetMessageSource() = 0;
    virtual IDriver* GetParentDriver() = 0;
    // Owned by the environment.
    virtual Support::AttributeData* GetProperty(int32_t key) = 0;
    // The listener is borrowed and must outlive its registration.
    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;
    virtual void SetProperty(int32_t key, Support::AutoPtr<Support::AttributeData> value) = 0;
};

}  // namespace Orvex::DSI
