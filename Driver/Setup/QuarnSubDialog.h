// QuarnSubDialog: what the dialogs opened from the main configuration dialog share: the modal run on
// their own template, the main dialog's choices read through the parent window, and "1"/"0" flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnDialogBase.h"
#include "Platform/Dialog/DialogTemplate.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Quarn {

class QuarnSubDialog : public QuarnDialogBase {
public:
    using QuarnDialogBase::QuarnDialogBase;

    // The control (a check box, or the label of a field) and the setting it shows.
    struct ShownSetting {
        int id;
        QuarnDSNConfiguration::Setting setting;
    };

    // A stored flag is set when the connection reads it as on (1, true, yes, on in any case).
    static bool IsFlagSet(const Support::orvex_wstring& text);

    // The rules below for a dialog that is not one of these (the property lists' dialogs). isSet: whether
    // a stored text means the box is checked, for a setting the connection reads otherwise than "1".
    static void SetFlagIfChanged(QuarnDSNConfiguration& configuration, const Platform::DialogWindow& window,
                                 int id, QuarnDSNConfiguration::Setting setting,
                                 bool (*isSet)(const Support::orvex_wstring&) = IsFlagSet);
    static void SetTextIfChanged(QuarnDSNConfiguration& configuration, QuarnDSNConfiguration::Setting setting,
                                 const Support::orvex_wstring& text);
    static void MarkDriverWideSettings(Platform::DialogWindow& window,
                                       const QuarnDSNConfiguration& configuration, const ShownSetting* shown,
                                       size_t count, int noteId);

protected:
    // Runs the template modally, owned by parent, with Initialize and OnCommand; -1 when it cannot be
    // shown. parent is kept for the main dialog's choices while the dialog is open.
    intptr_t RunSubDialog(int templateId, Platform::WindowHandle parent);

    // m_window is set when it is called.
    virtual void Initialize() = 0;
    // Writes the controls into the configuration before OK ends the dialog; Cancel ends it with 0.
    virtual void DoOkAction() = 0;
    // Every other command; whether it was handled.
    virtual bool OnCommand(int id, int code) = 0;

    // The server type the main dialog shows; the configuration's when the parent is not one.
    int32_t GetMainServerType() const;
    // The main dialog itself, or null.
    const Platform::DialogWindow* GetMainWindow() const;

    // OK writes a setting only when the control says something else than the configuration holds: a
    // value left as it means stays as it is, absent or driver-wide. A flag counts by its meaning ("" and
    // "0" are both off), a text as written.
    void SetFlagIfChanged(int id, QuarnDSNConfiguration::Setting setting);
    void SetTextIfChanged(QuarnDSNConfiguration::Setting setting, const Support::orvex_wstring& text);

    // Marks the controls whose setting shows the driver-wide value with " *", and shows the note that
    // says so when any is marked.
    void MarkDriverWideSettings(const ShownSetting* shown, size_t count, int noteId);

    static Support::orvex_wstring FlagText(bool set);
    void CheckFromFlag(int id, const Support::orvex_wstring& text);
    Support::orvex_wstring FlagFromCheck(int id) const;

private:
    Platform::WindowHandle m_parent = nullptr;
};

}  // namespace Orvex::Quarn
