#include "ConfigTool/DriverRegistryKey.h"

#include <cerrno>
#include <functional>

#include "DriverSupport/DSProductHelper.h"
#include "Platform/FormatSystemError.h"
#include "Platform/Registry.h"
#include "Support/ErrorException.h"

namespace Orvex::ConfigTool {

namespace {

// The state and native error the settings program reports a store failure with.
constexpr auto kDriverKeyDiagState = static_cast<Support::DiagState>(63);
constexpr int32_t kDriverKeyNativeError = 1010;

std::string DriverKeyPath() {
    return DriverSupport::DSProductHelper::GetDriverRegistryPath().GetAsEncodedString(Support::ENC_UTF8);
}

int UpdateDriverKeyStore(const std::function<bool(Platform::Registry&)>& change) {
    return Platform::Registry::Update(Platform::Registry::GetHivePath(Platform::RegistryHive::LocalMachine),
                                      Platform::RegistryHive::LocalMachine, change);
}

}  // namespace

void ThrowDriverRegistryError(int errorNumber) {
    const std::string text = Platform::FormatSystemError(errorNumber);
    throw Support::ErrorException(
        Support::ErrorException::PreformattedMessage(), kDriverKeyDiagState, kDriverKeyNativeError,
        Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8));
}

void DriverRegistryKey::Open() {
    if (m_open) {
        return;
    }
    const std::string path = DriverKeyPath();
    bool present = false;
    // An update that changes nothing: it takes the store's lock, which a user who may not write the store
    // cannot.
    const int result = UpdateDriverKeyStore([&](Platform::Registry& store) {
        present = store.HasKey(path);
        return false;
    });
    if (result != 0) {
        ThrowDriverRegistryError(result);
    }
    if (!present) {
        ThrowDriverRegistryError(ENOENT);
    }
    m_open = true;
}

void DriverRegistryKey::DeleteValue(const std::string& name) {
    struct CloseOnExit {
        DriverRegistryKey& key;
        ~CloseOnExit() { key.Close(); }
    } closeOnExit{*this};
    const std::string path = DriverKeyPath();
    // Opening and deleting are one update, so another writer cannot remove the key in between.
    const int result = UpdateDriverKeyStore([&](Platform::Registry& store) {
        if (!store.HasKey(path)) {
            return false;
        }
        m_open = true;
        return store.DeleteValue(path, name);
    });
    if (result != 0) {
        ThrowDriverRegistryError(result);
    }
}

void WriteDriverRegistryValue(const std::string& name, const std::string& value) {
    const std::string path = DriverKeyPath();
    const int result = UpdateDriverKeyStore([&](Platform::Registry& store) {
        store.CreateKey(path);
        store.SetValue(path, name, value);
        return true;
    });
    if (result != 0) {
        ThrowDriverRegistryError(result);
    }
}

}  // namespace Orvex::ConfigTool
