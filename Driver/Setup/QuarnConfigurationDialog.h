// QuarnConfigurationDialog: the modal dialog in which a user edits a data source's connection settings
// (adding or configuring it, or when a connection prompts), written into the configuration on OK.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnDialogBase.h"
#include "Platform/Dialog/DialogTemplate.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Platform {
class DialogHost;
}  // namespace Orvex::Platform

namespace Orvex::Quarn {

struct QuarnOdbcFunctions;

// The dialog edits the configuration in memory and never saves it: after Show answers 1 the caller
// saves it (or hands it back to the connection). Each object runs on the thread that shows it and is
// reached only through its own window, so dialogs on several threads never meet.
class QuarnConfigurationDialog : public QuarnDialogBase {
public:
    // The title of the connect-time prompt: it keeps the save-password box disabled and unread.
    static constexpr const char16_t* CONNECTION_DIALOG_TITLE = u"Connection Dialog";

    // title: the caption's part after the driver name.
    QuarnConfigurationDialog(QuarnDSNConfiguration& configuration, const Support::orvex_wstring& title);
    ~QuarnConfigurationDialog() override;

    // Between construction and Show. A name that is not editable is shown greyed; a required one must
    // be given, and valid, before OK ends the dialog.
    void SetDsnNameEditable(bool editable) { m_dsnNameEditable = editable; }
    void SetDsnNameRequired(bool required) { m_dsnNameRequired = required; }
    // Set when the dialog adds a data source: OK then refuses a name odbc.ini already holds, which would
    // take over another data source, perhaps another driver's.
    void SetNewDsnOnly(bool newDsnOnly) { m_newDsnOnly = newDsnOnly; }
    // Shows the dialog and its messages on host instead of the process's host; host outlives Show.
    void SetHost(Platform::DialogHost& host) { m_host = &host; }
    // The calls the data source test makes; the driver's own functions unless set. They outlive Show.
    void SetTestFunctions(const QuarnOdbcFunctions& functions) { m_testFunctions = &functions; }

    // 1 after OK, 0 after Cancel, -1 when no dialog can be shown. An installer refusing the name on
    // OK throws QuarnSetupException REQUEST_FAILED out of Show, and so does whatever a handler throws.
    virtual intptr_t Show(Platform::WindowHandle parent);

    // The empty fields that kept OK disabled at the last state update, by setting key (Host, Port, DSN,
    // ZKNamespace, KrbHostFQDN, KrbServiceName), for a host that cannot show a greyed button.
    const std::vector<std::string>& GetMissingFields() const { return m_missingFields; }

protected:
    // The control's whole text, or defaultText when it is empty.
    virtual Support::orvex_wstring GetControlText(int id, const Support::orvex_wstring& defaultText);
    virtual void SetControlText(int id, const Support::orvex_wstring& text);
    // Enables or disables the control as the state map says.
    virtual void ApplyControlState(int id);
    virtual bool IsControlPresent(int id);
    virtual void SetTextLimit(int id, size_t characters);
    // False, after telling the user, when the field is not valid; the configuration keeps its value.
    virtual bool ReadHost();
    virtual bool ReadPort(int32_t authMech);

    // Runs dialogTemplate modally with this object's procedure: the shared part of every Show.
    intptr_t RunDialog(const Platform::DialogTemplate& dialogTemplate, Platform::WindowHandle parent);
    // An information box owned by the dialog, texts from the string table.
    int ShowMessage(int textId, int captionId, uint32_t style);

private:
    bool DialogProc(Platform::DialogWindow& window, uint32_t message, int id, int code);
    void Initialize(Platform::DialogWindow& window);
    void DoOkAction(int command);
    bool ReadDsnName();
    // Whether Save would take the values read; false, after telling the user, when it would refuse one.
    bool IsSavable();
    // The HiveServer2 part of OK; false when a field is not valid.
    bool ReadChoices();
    // Stores the choice's number unless the setting's text already parses to it.
    void SetChoice(QuarnDSNConfiguration::Setting setting, int32_t choice,
                   int32_t (*parse)(const Support::orvex_wstring&));
    // The buttons of the advanced, SSL, HTTP, logging and test dialogs.
    void OpenSubDialog(int id);

    void FillComboBoxes();
    void SelectAuthMech(int32_t authMech);
    void SelectThriftTransport(int32_t transport);
    void RefreshTransportList();
    void OnControlChange(int id, int code);
    void UpdateControlStates();
    bool IsFieldEmpty(int id) const;
    void DisableFor(const char* missingKey, std::initializer_list<int> ids);
    void SetStates(std::initializer_list<int> ids, bool enabled);

    // Ordered by id, so the states apply in ascending id order; entries are never removed.
    std::map<int, bool> m_controlStates;
    int32_t m_serverType = 0;
    int32_t m_discoveryMode = 0;
    int32_t m_transport = 0;
    Support::orvex_wstring m_title;
    int32_t m_authMech = 0;
    // The choice of each box as the dialog opened, before the user changed anything.
    std::map<QuarnDSNConfiguration::Setting, int32_t> m_openedChoices;
    bool m_dsnNameEditable = true;
    bool m_dsnNameRequired = true;
    bool m_newDsnOnly = false;
    // Set until Initialize ends and while a change is handled: the dialog's own writes notify too.
    bool m_busy = true;
    bool m_connectionDialog;
    std::vector<std::string> m_missingFields;
    Platform::DialogHost* m_host = nullptr;
    const QuarnOdbcFunctions* m_testFunctions = nullptr;
};

}  // namespace Orvex::Quarn
