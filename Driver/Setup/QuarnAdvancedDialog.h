// QuarnAdvancedDialog: the tuning settings of a data source (fetch sizes, column lengths, time-outs,
// query options), with the server-side properties and temporary tables behind two buttons.
#pragma once

#include "Driver/Setup/QuarnSubDialog.h"

namespace Orvex::Quarn {

// Its own controls reach the configuration on OK only; what the two dialogs behind its buttons
// confirmed stays, even when this one is cancelled.
class QuarnAdvancedDialog : public QuarnSubDialog {
public:
    using QuarnSubDialog::QuarnSubDialog;

    // parent: the main configuration dialog, whose server type the dialog follows.
    intptr_t Show(Platform::WindowHandle parent);

protected:
    void Initialize() override;
    void DoOkAction() override;
    bool OnCommand(int id, int code) override;

private:
    void LoadControls();
};

}  // namespace Orvex::Quarn
