#include "ConfigTool/DriverConfigurationDialog.h"

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"

namespace Orvex::ConfigTool {

DriverConfigurationDialog::DriverConfigurationDialog(Quarn::QuarnDSNConfiguration& configuration)
    : Quarn::QuarnConfigurationDialog(configuration, Support::orvex_wstring(u"Configuration")) {
    SetDsnNameRequired(false);
}

intptr_t DriverConfigurationDialog::Show(Platform::WindowHandle parent) {
    return RunDialog(
        *DriverSupport::DSDialogTemplates::Find(DriverSupport::DSDialogTemplates::DRIVER_CONFIGURATION),
        parent);
}

bool DriverConfigurationDialog::IsControlPresent(int id) {
    if (id == Quarn::QuarnMainDialogIds::HOST || id == Quarn::QuarnMainDialogIds::PORT) {
        return false;
    }
    if (id == Quarn::QuarnMainDialogIds::DISCOVERY_MODE || id == Quarn::QuarnMainDialogIds::ZK_NAMESPACE) {
        return !SparkODBC::QuarnUtils::IsServiceDiscoverySuppressed();
    }
    return true;
}

Support::orvex_wstring DriverConfigurationDialog::GetControlText(int id,
                                                                 const Support::orvex_wstring& defaultText) {
    return IsControlPresent(id) ? Quarn::QuarnConfigurationDialog::GetControlText(id, defaultText)
                                : Support::orvex_wstring(u"");
}

void DriverConfigurationDialog::ApplyControlState(int id) {
    if (IsControlPresent(id)) {
        Quarn::QuarnConfigurationDialog::ApplyControlState(id);
    }
}

void DriverConfigurationDialog::SetTextLimit(int id, size_t characters) {
    if (IsControlPresent(id)) {
        Quarn::QuarnConfigurationDialog::SetTextLimit(id, characters);
    }
}

}  // namespace Orvex::ConfigTool
