// QuarnSSLDialog: the TLS settings of a data source: TLS on or off, the two server-certificate
// allowances, the trusted certificates, and two-way TLS with the client certificate, key and the key's
// password.
#pragma once

#include <map>

#include "Driver/Setup/QuarnSubDialog.h"

namespace Orvex::Quarn {

class QuarnSSLDialog : public QuarnSubDialog {
public:
    // authMech: the mechanism the main dialog shows, which decides TLS for some mechanisms.
    // connectionDialog: the connect-time prompt, which never changes whether a password is saved.
    QuarnSSLDialog(QuarnDSNConfiguration& configuration, int32_t authMech, bool connectionDialog);

    // OK writes the settings of the groups that are on; Cancel nothing.
    intptr_t Show(Platform::WindowHandle parent);

protected:
    void Initialize() override;
    void DoOkAction() override;
    bool OnCommand(int id, int code) override;

private:
    void UpdateControlStates();
    // Puts the path the user picks into the edit box; a cancelled chooser leaves the box.
    void ChooseFile(int editId);

    int32_t m_authMech;
    bool m_connectionDialog;
};

}  // namespace Orvex::Quarn
