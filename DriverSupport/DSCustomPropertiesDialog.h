// DSCustomPropertiesDialog: a list of free-form "name=value" properties with Add, Edit and Remove,
// edited one pair at a time in DSCustomPropertyEditDialog and written into a name-to-value map on OK.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Dialog/DialogTemplate.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Platform {
class DialogWindow;
}  // namespace Orvex::Platform

namespace Orvex::DriverSupport {

// A NULL text is one not given yet.
struct DSCustomProperty {
    Support::orvex_wstring key;
    Support::orvex_wstring value;
};

class DSCustomPropertyEditDialog {
public:
    // Why a trimmed key and value may not be kept, empty when they may; OK stays disabled, and the
    // reason shown under the fields, while they may not.
    using Acceptor =
        std::function<std::u16string(const Support::orvex_wstring& key, const Support::orvex_wstring& value)>;

    // The pair is borrowed: OK writes the trimmed texts into it, Cancel leaves it. groupTitle names
    // what is edited; empty keeps the template's.
    DSCustomPropertyEditDialog(DSCustomProperty& property, bool editable, Acceptor acceptor,
                               std::u16string groupTitle = std::u16string());

    // 1 after OK, 0 after Cancel, -1 when it cannot be shown.
    intptr_t Show(Platform::WindowHandle parent);

private:
    bool OnCommand(Platform::DialogWindow& window, int id, int code);
    void Initialize(Platform::DialogWindow& window);
    void UpdateOkButton(Platform::DialogWindow& window);
    void DoOkAction(Platform::DialogWindow& window);

    DSCustomProperty& m_property;
    bool m_editable;
    Acceptor m_acceptor;
    std::u16string m_groupTitle;
};

// The map is edited in memory only; its owner stores it. Keys are compared ignoring ASCII case when
// duplicates are looked for, since a stored key read back in another case would meet the first.
class DSCustomPropertiesDialog {
public:
    using Properties = std::map<Support::orvex_wstring, Support::orvex_wstring>;

    // keyPrefix: what the store writes before each name, so that a key the store would read back
    // otherwise is refused while it is typed.
    DSCustomPropertiesDialog(Properties& properties, int templateId, std::string keyPrefix);
    virtual ~DSCustomPropertiesDialog();
    DSCustomPropertiesDialog(const DSCustomPropertiesDialog&) = delete;
    DSCustomPropertiesDialog& operator=(const DSCustomPropertiesDialog&) = delete;

    // 1 after OK or Cancel (OK alone writes the map), -1 when it cannot be shown. A line that cannot
    // be split on OK throws DSSetupException REQUEST_FAILED out of Show, the map untouched.
    intptr_t Show(Platform::WindowHandle parent);

protected:
    // Fills the list; variants add their own controls after calling it.
    virtual void Initialize(Platform::DialogWindow& window);
    // Variants store their own controls before calling it.
    virtual void DoOkAction();
    // Why the store would refuse prefix + key = value, empty when it takes it; variants add their own
    // rules.
    virtual std::u16string GetRefusal(const Support::orvex_wstring& key,
                                      const Support::orvex_wstring& value) const;
    // What one entry is, as the edit dialog's group names it.
    virtual std::u16string GetEntryTitle() const;

    // Null unless the dialog is open.
    Platform::DialogWindow* m_window = nullptr;

private:
    bool OnCommand(Platform::DialogWindow& window, int id, int code);
    void OnAdd();
    void OnEdit();
    void OnRemove();
    // True when the user confirmed a pair no other line holds.
    bool RunEditDialog(int line, bool newPair);
    void ParseListLine(int index, DSCustomProperty& property) const;
    void UpdateButtons();
    // The first line after start (wrapping round) whose key is key ignoring ASCII case; -1 for none.
    int FindKey(int start, const Support::orvex_wstring& key) const;

    Properties& m_properties;
    int m_templateId;
    std::string m_keyPrefix;
    std::unique_ptr<DSCustomProperty> m_current;
};

}  // namespace Orvex::DriverSupport
