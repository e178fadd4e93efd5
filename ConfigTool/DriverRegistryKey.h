// DriverRegistryKey: the driver-wide settings' key in the machine-wide store, opened for the settings
// program's deletes.
#pragma once

#include <string>

namespace Orvex::ConfigTool {

// The store has no handles: opening checks that the key exists and that this user may change the store,
// and each change is one locked update of the file. Failures throw ErrorException with the system's text.
class DriverRegistryKey {
public:
    DriverRegistryKey() = default;
    ~DriverRegistryKey() { Close(); }
    DriverRegistryKey(const DriverRegistryKey&) = delete;
    DriverRegistryKey& operator=(const DriverRegistryKey&) = delete;

    // Nothing when open already.
    void Open();
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }

    // Opens the key, deletes the value and closes the key again, even when the delete fails. A value or
    // key that is absent already is no failure: the value is gone either way.
    void DeleteValue(const std::string& name);

private:
    bool m_open = false;
};

// The failure of a change of the driver key: the system's text for errorNumber (an errno).
[[noreturn]] void ThrowDriverRegistryError(int errorNumber);

// Creates the driver key when missing and sets the value, in one locked update of the store.
void WriteDriverRegistryValue(const std::string& name, const std::string& value);

}  // namespace Orvex::ConfigTool
