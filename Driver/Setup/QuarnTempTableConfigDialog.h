// QuarnTempTableConfigDialog: the driver-side temporary tables of a data source: on or off, the WebHDFS
// host and port, the HDFS user and directory and the tables' time to live.
#pragma once

#include "Driver/Setup/QuarnSubDialog.h"

namespace Orvex::Quarn {

// Opened from the advanced options only while the product enables the feature.
class QuarnTempTableConfigDialog : public QuarnSubDialog {
public:
    using QuarnSubDialog::QuarnSubDialog;

    // OK writes the settings into the configuration (only the switch when it is off); Cancel nothing.
    intptr_t Show(Platform::WindowHandle owner);

protected:
    void Initialize() override;
    void DoOkAction() override;
    bool OnCommand(int id, int code) override;

private:
    void UpdateControlStates();
};

}  // namespace Orvex::Quarn
