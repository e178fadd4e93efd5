#include "Driver/Setup/HttpPropertiesDialog.h"

#include <string_view>

#include "Driver/Core/QuarnHttpSettingList.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Quarn {

namespace {

constexpr int HTTP_PATH_EDIT = 1002;

// The characters of an HTTP token besides letters and digits.
constexpr std::u16string_view HTTP_TOKEN_SYMBOLS = u"!#$%&'*+-.^_`|~";

}  // namespace

HttpPropertiesDialog::HttpPropertiesDialog(SparkODBC::QuarnHttpSettingList& properties)
    : DSCustomPropertiesDialog(properties.GetEntries(), DriverSupport::DSDialogTemplates::HTTP_PROPERTIES,
                               properties.GetPrefix()),
      m_set(properties) {}

bool HttpPropertiesDialog::IsHeaderName(const Support::orvex_wstring& name) {
    const std::u16string text = name.GetAsWString();
    if (text.empty()) {
        return false;
    }
    for (char16_t c : text) {
        const bool alphanumeric =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!alphanumeric && HTTP_TOKEN_SYMBOLS.find(c) == std::u16string_view::npos) {
            return false;
        }
    }
    return true;
}

std::u16string HttpPropertiesDialog::GetRefusal(const Support::orvex_wstring& key,
                                                const Support::orvex_wstring& value) const {
    if (!IsHeaderName(key)) {
        return u"A header name takes letters, digits and " + std::u16string(HTTP_TOKEN_SYMBOLS) + u" only.";
    }
    // The store refuses CR and LF in the value already.
    return DSCustomPropertiesDialog::GetRefusal(key, value);
}

std::u16string HttpPropertiesDialog::GetEntryTitle() const {
    return u"Custom HTTP Header";
}

void HttpPropertiesDialog::Initialize(Platform::DialogWindow& window) {
    DSCustomPropertiesDialog::Initialize(window);
    DriverSupport::SetDlgItemWText(window, HTTP_PATH_EDIT, m_set.GetHttpPath());
}

void HttpPropertiesDialog::DoOkAction() {
    DSCustomPropertiesDialog::DoOkAction();
    m_set.GetHttpPath() = DriverSupport::GetTrimmedDlgItemText(*m_window, HTTP_PATH_EDIT);
}

}  // namespace Orvex::Quarn
