#include "ConfigTool/SettingsTool.h"

#include <cstdio>
#include <exception>
#include <string>

#include "ConfigTool/DriverConfigurationDialog.h"
#include "ConfigTool/DriverConfigurationSettings.h"
#include "ConfigTool/DriverHttpPropertySet.h"
#include "ConfigTool/DriverRegistryKey.h"
#include "ConfigTool/DriverServerSidePropertySet.h"
#include "DSI/DSIFileLogger.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "DriverSupport/DSProductHelper.h"
#include "Platform/Dialog/DialogHost.h"
#include "Platform/Registry.h"
#include "Support/ErrorException.h"
#include "Support/Platform.h"

namespace Orvex::ConfigTool {

namespace {

constexpr const char* kSettingsToolNamespace = "Orvex::ConfigTool";
constexpr const char* kSettingsToolClass = "SettingsTool";

// The text a person is shown for a failed save.
std::u16string SettingsToolFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Support::ErrorException& error) {
        // The program loads no message files: a keyed message is told by what it names.
        if (!error.IsMessagePreformatted() && error.HasMessageParams() && !error.GetMessageParams().empty()) {
            return error.GetMessageParams().front().GetAsWString();
        }
        return error.GetMessageKeyOrText().GetAsWString();
    } catch (const Quarn::QuarnSetupException& error) {
        return error.GetMessage().GetAsWString();
    } catch (const std::exception& error) {
        const std::string text = error.what();
        return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8)
            .GetAsWString();
    } catch (...) {
        return u"The settings could not be saved.";
    }
}

}  // namespace

intptr_t SettingsTool::ShowDriverSettingsDialog(DriverConfigurationDialog& dialog,
                                                Platform::WindowHandle owner) {
    return dialog.Show(owner);
}

int SettingsTool::Run() {
    DriverSupport::DSProductHelper::SetModuleHandle(reinterpret_cast<void*>(&SettingsTool::Run));
    SparkODBC::QuarnUtils::InitializeSettingReader();
    DriverRegistryKey key;
    DriverServerSidePropertySet serverSideProperties(key);
    DriverHttpPropertySet httpProperties(key);
    Support::Platform platform(false);
    Support::s_platform = &platform;
    DSI::DSIFileLogger log(
        Support::orvex_wstring(DriverSupport::DSProductHelper::GetLogFilePrefix() + "_DriverConfig.log"));
    log.LogFunctionEntrance(kSettingsToolNamespace, kSettingsToolClass, "Run");
    DriverConfigurationSettings configuration(key, serverSideProperties, httpProperties, log);
    const Support::orvex_wstring caption =
        DriverSupport::DSProductHelper::GetDriverName() + Support::orvex_wstring(u" Configuration");
    try {
        configuration.LoadDriverWideSettings(SparkODBC::QuarnUtils::GetDriverRegistrySettings());
    } catch (...) {
        // Shown over a store it cannot read, the dialog would offer defaults and overwrite the store.
        const Support::orvex_wstring text =
            Support::orvex_wstring(u"The driver-wide settings cannot be read: ") +
            Support::orvex_wstring(SettingsToolFailureText(std::current_exception()));
        const std::string narrow = text.GetAsEncodedString(Support::ENC_UTF8);
        log.LogError(kSettingsToolNamespace, kSettingsToolClass, "Run", "%s", narrow.c_str());
        std::fprintf(stderr, "SettingsTool64: %s\n", narrow.c_str());
        Platform::DialogHost::GetCurrent().MessageBox(nullptr, text.GetAsWString(), caption.GetAsWString(),
                                                      Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
        return LOAD_FAILED;
    }
    // After a failed save the dialog opens again on what was typed, so that nothing is lost while the
    // cause is mended; a cancel then leaves the store as the failed save left it.
    bool saveFailed = false;
    for (;;) {
        DriverConfigurationDialog dialog(configuration);
        const intptr_t result = ShowDriverSettingsDialog(dialog, nullptr);
        if (result != 1) {
            return saveFailed ? SAVE_FAILED : static_cast<int>(result);
        }
        try {
            configuration.Save();
            return 1;
        } catch (...) {
            const std::u16string text =
                u"The driver-wide settings could not be saved to " +
                Support::orvex_wstring(Platform::Registry::GetHivePath(Platform::RegistryHive::LocalMachine))
                    .GetAsWString() +
                u": " + SettingsToolFailureText(std::current_exception()) +
                u"\n\nWhat you typed is kept: mend the cause and press OK again, or Cancel.";
            log.LogError(kSettingsToolNamespace, kSettingsToolClass, "Run", "%s",
                         Support::orvex_wstring(text).GetAsEncodedString(Support::ENC_UTF8).c_str());
            Platform::DialogHost::GetCurrent().MessageBox(nullptr, text, caption.GetAsWString(),
                                                          Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
            saveFailed = true;
        }
    }
}

}  // namespace Orvex::ConfigTool
