#include "DSI/DSIEnvironment.h"

#include "DSI/DSIException.h"
#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "Support/CriticalSectionLock.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::AutoPtr;

namespace {

constexpr int32_t kOutputNtsKey = 1;
// HYC00, optional feature not implemented.
constexpr Support::DiagState kDSIEnvironmentOptionalFeatureNotImplemented =
    static_cast<Support::DiagState>(101);

}  // namespace

DSIEnvironment::DSIEnvironment(IDriver* parentDriver) : m_parentDriver(parentDriver) {
    SetDefaultProperties();
}

DSIEnvironment::~DSIEnvironment() = default;

void DSIEnvironment::SetDefaultProperties() {
    // Through the virtual setter, so that a data source's override sees the defaults too.
    SetProperty(1, AttributeData::MakeNewUInt32(1));
    SetProperty(2, AttributeData::MakeNewUInt16(0));
    SetProperty(3, AttributeData::MakeNewInt32(3));
}

AutoPtr<IConnection> DSIEnvironment::CreateConnection(Support::ICredentials&) {
    throw DSIException(u"FuncNotSupported");
}

Support::ILogger* DSIEnvironment::GetLog() {
    return m_parentDriver->GetDriverLog();
}

Support::IMessageSource* DSIEnvironment::GetMessageSource() {
    return m_parentDriver->GetMessageSource();
}

AttributeData* DSIEnvironment::GetProperty(int32_t key) {
    Support::CriticalSectionLock lock(m_lock);
    const auto it = m_properties.find(key);
    if (it == m_properties.end()) {
        throw DSIException(u"DSIEnvPropNotFound", {Support::NumberConverter::ConvertInt32ToWString(key)});
    }
    return it->second.get();
}

void DSIEnvironment::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    AutoPtr<AttributeData> replaced;  // freed after the lock is released
    Support::CriticalSectionLock lock(m_lock);
    const auto it = m_properties.find(key);
    if (it == m_properties.end()) {
        m_properties.emplace(key, std::move(value));
        return;
    }
    if (key == kOutputNtsKey) {
        if (value->GetInt32Value() == 0) {
            throw Support::ErrorException(kDSIEnvironmentOptionalFeatureNotImplemented,
                                          Support::DSI_COMPONENT_ID, u"EnvAttrOutputNtsNotSupported");
        }
        return;
    }
    replaced = std::move(it->second);
    it->second = std::move(value);
}

}  // namespace Orvex::DSI
