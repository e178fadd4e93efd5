// SetupDialog64: the setup dialog program. The driver starts it, when an application asks for a dialog,
// with a socket as its descriptor 3; it shows the configuration dialog with GTK on the configuration the
// driver sends and answers with the result and the edited configuration. It saves nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "DSI/DSIFileLogger.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnDialogExchange.h"
#include "Driver/Setup/QuarnOdbcFunctions.h"
#include "Driver/Setup/QuarnSetupDialogProcess.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/DSSetupException.h"
#include "Platform/DialogGtk/DialogGtk.h"
#include "Platform/Installer.h"
#include "Support/Platform.h"

namespace {

using Orvex::Quarn::QuarnDialogExchange;

constexpr int kSetupDialogSocket = Orvex::Quarn::QuarnSetupDialogProcess::SOCKET_DESCRIPTOR;
constexpr int kSetupDialogUsageError = 2;

// The dialog's answer as the reply to send; a setup error becomes an error reply.
std::string RunSetupDialog(int* argc, char*** argv, const Orvex::Quarn::QuarnDialogMode& mode,
                           Orvex::Quarn::QuarnDSNConfiguration& configuration) {
    try {
        Orvex::Platform::Installer::SetConfigMode(
            static_cast<Orvex::Platform::Installer::ConfigMode>(mode.installerConfigMode));
        if (!Orvex::Platform::DialogGtk::OpenDisplay(argc, argv)) {
            return QuarnDialogExchange::EncodeResult(-1, configuration);
        }
        Orvex::Platform::DialogGtk host;
        Orvex::Quarn::QuarnConfigurationDialog dialog(configuration, mode.title);
        Orvex::Quarn::QuarnSetupDialogProcess::ApplyMode(dialog, mode);
        // This process is no driver: its data source test connects as applications do.
        if (const Orvex::Quarn::QuarnOdbcFunctions* functions =
                Orvex::Quarn::QuarnOdbcFunctions::GetDriverManagerFunctions()) {
            dialog.SetTestFunctions(*functions);
        }
        return QuarnDialogExchange::EncodeResult(dialog.Show(nullptr), configuration);
    } catch (const Orvex::Quarn::QuarnSetupException& error) {
        return QuarnDialogExchange::EncodeError(error.GetCode(), error.GetDetail());
    } catch (const std::exception& error) {
        const std::string text = error.what();
        return QuarnDialogExchange::EncodeError(
            Orvex::Quarn::QuarnSetupException::REQUEST_FAILED,
            Orvex::Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()),
                                          Orvex::Support::ENC_UTF8));
    } catch (...) {
        return QuarnDialogExchange::EncodeError(Orvex::Quarn::QuarnSetupException::REQUEST_FAILED,
                                                Orvex::Support::orvex_wstring());
    }
}

}  // namespace

int main(int argc, char** argv) {
    struct stat info {};
    if (fstat(kSetupDialogSocket, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        std::fprintf(stderr,
                     "%s shows the driver's setup dialogs for the driver library, which starts it; it is not "
                     "meant to be run by hand. SettingsTool64 edits the driver-wide settings.\n",
                     argc > 0 ? argv[0] : "SetupDialog64");
        return kSetupDialogUsageError;
    }
    // Whatever this program starts (the Driver Manager's drivers in a test) never holds the socket.
    fcntl(kSetupDialogSocket, F_SETFD, FD_CLOEXEC);
    std::string request;
    if (!QuarnDialogExchange::ReadMessage(kSetupDialogSocket, request)) {
        return kSetupDialogUsageError;
    }
    Orvex::SparkODBC::QuarnUtils::InitializeSettingReader();
    Orvex::Support::Platform platform(false);
    Orvex::Support::s_platform = &platform;
    Orvex::DSI::DSIFileLogger log(Orvex::Support::orvex_wstring(
        Orvex::DriverSupport::DSProductHelper::GetLogFilePrefix() + "_SetupDialog.log"));
    Orvex::Quarn::QuarnDSNConfiguration configuration(log);
    Orvex::Quarn::QuarnDialogMode mode;
    std::string reply;
    try {
        if (!QuarnDialogExchange::DecodeRequest(request, mode, configuration)) {
            return kSetupDialogUsageError;
        }
        reply = RunSetupDialog(&argc, &argv, mode, configuration);
    } catch (const Orvex::Quarn::QuarnSetupException& error) {
        reply = QuarnDialogExchange::EncodeError(error.GetCode(), error.GetDetail());
    }
    return QuarnDialogExchange::WriteMessage(kSetupDialogSocket, reply) ? 0 : 1;
}
