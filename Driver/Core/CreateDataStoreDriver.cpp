// The data store of the driver library: the driver core. Also what the library does when unloaded.
#include "ODBC/CreateDataStoreDriver.h"

#include <dlfcn.h>

#include <string>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SODriver.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::ODBC {

namespace {

// Where the message files are installed, beside the library, unless ERRORMESSAGESPATH names a folder.
constexpr const char* kMessagesFolder = "ErrorMessages";

__attribute__((destructor)) void OnLibraryUnload() {
    try {
        ThriftExtension::TETSaslClientTransport::ShutdownSaslLibrary();
    } catch (...) {
        // The process is unloading the library: nothing is left to report to.
    }
}

}  // namespace

Support::AutoPtr<DSI::IDriver> CreateDataStoreDriver(void*& out_module) {
    Dl_info info{};
    out_module =
        dladdr(reinterpret_cast<void*>(&CreateDataStoreDriver), &info) != 0 ? info.dli_fbase : nullptr;
    // The ODBC layer sets the reader up before it knows which driver it serves; every driver-wide
    // setting, the connection defaults included, lives under this driver's own key.
    Support::OrvexSettingReader::SetVendorKey(SparkODBC::QuarnUtils::GetVendorDriverKeyName());
    if (Support::OrvexSettingReader::ReadSetting("ERRORMESSAGESPATH").empty()) {
        Support::OrvexSettingReader::SetErrorMessagesPath(
            DriverSupport::DSProductHelper::GetDriverDirectory() + kMessagesFolder);
    }
    ThriftExtension::TEUtils::SilenceThriftOutput();
    return Support::AutoPtr<DSI::IDriver>(new SparkODBC::SODriver(
        DriverSupport::DSProductHelper::GetVendorName(), DriverSupport::DSProductHelper::GetDriverName()));
}

}  // namespace Orvex::ODBC
