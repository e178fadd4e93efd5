// DriverConfigurationDialog: the configuration dialog in its driver-wide form, "Configuration", on a
// template without host and port.
#pragma once

#include "Driver/Setup/QuarnConfigurationDialog.h"

namespace Orvex::ConfigTool {

// The controls the template lacks read as empty and ignore writes, limits and states; the discovery
// controls count as absent while the product suppresses service discovery. No name is asked for.
class DriverConfigurationDialog : public Quarn::QuarnConfigurationDialog {
public:
    explicit DriverConfigurationDialog(Quarn::QuarnDSNConfiguration& configuration);

    // DialogBoxParam of the driver-configuration template: 1 after OK, 0 after Cancel, -1 when no dialog
    // can be shown.
    intptr_t Show(Platform::WindowHandle parent) override;

protected:
    Support::orvex_wstring GetControlText(int id, const Support::orvex_wstring& defaultText) override;
    void ApplyControlState(int id) override;
    bool IsControlPresent(int id) override;
    void SetTextLimit(int id, size_t characters) override;
    bool ReadHost() override { return true; }
    bool ReadPort(int32_t) override { return true; }
};

}  // namespace Orvex::ConfigTool
