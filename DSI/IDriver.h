// IDriver: a data source's top object, the maker of its environments and the owner of its log,
// message source and driver properties.
#pragma once

#include <cstdint>

#include "DSI/EventHandler.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class AttributeData;
class ICredentialFactory;
class ILogger;
class IMessageSource;
class TypedDataFactoryProvider;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class IEnvironment;

class IDriver {
public:
    virtual ~IDriver() = default;

    virtual Support::AutoPtr<IEnvironment> CreateEnvironment() = 0;
    // Owned by the driver.
    virtual Support::ILogger* GetDriverLog() = 0;
    // Null when the data source wants no call-level events.
    virtual EventHandler GetEventHandler() = 0;
    virtual void* GetDriverModule() = 0;
    // Owned by the driver.
    virtual Support::IMessageSource* GetMessageSource() = 0;
    // Owned by the driver; throws DSIException "DSIDriverPropNotFound" for a key it does not hold.
    virtual Support::AttributeData* GetProperty(int32_t key) = 0;
    virtual bool IsUnloading() = 0;
    virtual void SetUnloading() = 0;
    virtual void SetDriverModule(void* module) = 0;
    virtual void CreateSupportFactories(Support::AutoPtr<Support::TypedDataFactoryProvider>& provider) = 0;
    virtual void CreateCredentialFactory(Support::AutoPtr<Support::ICredentialFactory>& factory) = 0;
};

}  // namespace Orvex::DSI
