// DSProductHelper: the product's branding (vendor, driver name, version, customisation keys) and the
// directory the driver library was loaded from.
#pragma once

#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DriverSupport {

// The product settings are fixed when the product is built; a branded build or a test replaces one
// with SetProductSetting before the driver reads it. Every operation is safe from any thread.
class DSProductHelper {
public:
    // The NULL string when the product has no such setting, which differs from an empty one.
    static Support::orvex_wstring GetProductSetting(const std::string& key);
    // A NULL value removes the setting.
    static void SetProductSetting(const std::string& key, const Support::orvex_wstring& value);

    // The product's identifier and the driver name and version used where the product settings give
    // none; the built-in ones until a program sets its own, before the first dialog or connection.
    static void SetProductInfo(const std::string& productIdentifier,
                               const Support::orvex_wstring& defaultDriverName,
                               const Support::orvex_wstring& defaultVersion);
    static std::string GetProductIdentifier();

    // The module the dialogs' resources belong to. Opaque: the resources are compiled in, so it is
    // only carried to where a resource is asked for.
    static void SetModuleHandle(void* module);
    static void* GetModuleHandle();

    // "vendor-name", "driver-name" and "version-number", or "Orvex", the default driver name and the
    // default version when empty or absent.
    static Support::orvex_wstring GetVendorName();
    static Support::orvex_wstring GetDriverName();
    static Support::orvex_wstring GetDriverVersion();

    // "SOFTWARE\<vendor>\<driver name>\Driver": the store key of the driver-wide settings, which the
    // driver reads and the setup and the settings program write.
    static Support::orvex_wstring GetDriverRegistryPath();

    // Vendor, driver name and version, and who loaded the driver, at debug level.
    static void LogProductInfo(Support::ILogger& log);

    // The driver name without the characters a file name should not hold (blanks, quotes, wildcards,
    // separators and the like); the stem of the driver's log file names. Made once; an empty one (a
    // name of such characters only) is made again on the next call.
    static std::string GetLogFilePrefix();

    // The directory of the file this code was loaded from, with a trailing "/"; fixed for the process.
    // Empty when the loader cannot tell.
    static std::string GetDriverDirectory();

    DSProductHelper() = delete;
};

}  // namespace Orvex::DriverSupport
