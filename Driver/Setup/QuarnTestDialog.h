// QuarnTestDialog: connects with the settings as they stand in the main configuration dialog, before
// anything is saved, and shows a transcript of the attempt with the diagnostics of a failure.
#pragma once

#include <cstdint>

#include "Driver/Setup/QuarnOdbcFunctions.h"
#include "Driver/Setup/QuarnSubDialog.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Platform {
class DialogWindow;
}  // namespace Orvex::Platform

namespace Orvex::Quarn {

// The value in braces with every "}" doubled, so that a connection string reads it back as one value
// whatever it holds; an empty or NULL value gives "{}".
Support::orvex_wstring QuoteConnectionValue(const Support::orvex_wstring& value);

// What the test takes from the main dialog's controls.
struct QuarnTestValues {
    Support::orvex_wstring host;
    Support::orvex_wstring port;
    Support::orvex_wstring schema;
    Support::orvex_wstring krbRealm;
    Support::orvex_wstring krbHostFQDN;
    Support::orvex_wstring krbServiceName;
    Support::orvex_wstring uid;
    Support::orvex_wstring pwd;
    Support::orvex_wstring zkNamespace;
    uint16_t discoveryIndex = 0;
    int32_t serverType = 1;
    int32_t authMech = 0;
    int32_t transport = 0;

    // Read from a main configuration dialog: the texts trimmed, the password as typed. A dialog
    // without the discovery box (or the namespace field) tests the configuration's mode (namespace),
    // which is what the save keeps.
    static QuarnTestValues FromMainDialog(const Platform::DialogWindow& main,
                                          const QuarnDSNConfiguration& configuration);
};

// The connection string of a test: the values shown, and the rest from the configuration as the
// sub-dialogs left it; a setting without a value is left out. It names no DSN, so the connection takes
// what it lacks from the driver-wide settings, as it will for the saved data source.
Support::orvex_wstring BuildTestConnectionString(const QuarnTestValues& values,
                                                 QuarnDSNConfiguration& configuration);

class QuarnTestDialog : public QuarnSubDialog {
public:
    // functions: the calls the test connects through; they outlive the dialog.
    explicit QuarnTestDialog(QuarnDSNConfiguration& configuration,
                             const QuarnOdbcFunctions& functions = QuarnOdbcFunctions::GetDriverFunctions());

    // parent: the main configuration dialog. The test runs before the dialog shows; OK ends it.
    intptr_t Show(Platform::WindowHandle parent);

protected:
    void Initialize() override;
    void DoOkAction() override;
    bool OnCommand(int id, int code) override;

private:
    void RunConnectivityTest();
    // True when connected; diagnostics of a failure are appended.
    bool Connect(const Support::orvex_wstring& connectionString);
    void AppendDiagnostics(SQLHDBC connection);
    void Append(const char16_t* text);

    const QuarnOdbcFunctions& m_functions;
};

}  // namespace Orvex::Quarn
