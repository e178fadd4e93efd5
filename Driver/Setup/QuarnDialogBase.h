// QuarnDialogBase: what every setup dialog object holds: its window while open, the configuration it
// edits, and whether every setting may be edited.
#pragma once

namespace Orvex::Platform {
class DialogWindow;
}  // namespace Orvex::Platform

namespace Orvex::Quarn {

class QuarnDSNConfiguration;

class QuarnDialogBase {
public:
    // The configuration is borrowed and outlives the dialog object.
    explicit QuarnDialogBase(QuarnDSNConfiguration& configuration) : m_configuration(&configuration) {}
    virtual ~QuarnDialogBase();
    QuarnDialogBase(const QuarnDialogBase&) = delete;
    QuarnDialogBase& operator=(const QuarnDialogBase&) = delete;

    // False only in a connect-time prompt for the required settings alone; the sub-dialogs then lock
    // their optional controls.
    void SetEditAll(bool editAll) { m_editAll = editAll; }
    bool IsEditAll() const { return m_editAll; }
    QuarnDSNConfiguration* GetConfiguration() { return m_configuration; }

protected:
    // Null unless the dialog is open.
    Platform::DialogWindow* m_window = nullptr;
    QuarnDSNConfiguration* m_configuration;
    bool m_editAll = true;
};

}  // namespace Orvex::Quarn
