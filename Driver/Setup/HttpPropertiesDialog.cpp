#include "Driver/Setup/HttpPropertiesDialog.h"

#include <iterator>
#include <string_view>

#include "Driver/Core/QuarnHttpSettingList.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSubDialog.h"
#include "DriverSupport/DSDialogUtils.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"

namespace Orvex::Quarn {

namespace {

constexpr int HTTP_PATH_LABEL = 1001;
constexpr int HTTP_PATH_EDIT = 1002;
constexpr int HTTP_DRIVER_WIDE_NOTE = 1003;

constexpr QuarnSubDialog::ShownSetting HTTP_SHOWN[] = {{HTTP_PATH_LABEL, QuarnDSNConfiguration::HTTP_PATH}};

// The characters of an HTTP token besides letters and digits.
constexpr std::u16string_view HTTP_TOKEN_SYMBOLS = u"!#$%&'*+-.^_`|~";

}  // namespace

HttpPropertiesDialog::HttpPropertiesDialog(QuarnDSNConfiguration& configuration)
    : DSCustomPropertiesDialog(configuration.GetHttpPropertySet().GetEntries(),
                               DriverSupport::DSDialogTemplates::HTTP_PROPERTIES,
                               configuration.GetHttpPropertySet().GetPrefix()),
      m_configuration(configuration) {}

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
    DriverSupport::SetDlgItemWText(window, HTTP_PATH_EDIT, m_configuration.GetHTTPPath());
    QuarnSubDialog::MarkDriverWideSettings(window, m_configuration, HTTP_SHOWN, std::size(HTTP_SHOWN),
                                           HTTP_DRIVER_WIDE_NOTE);
}

void HttpPropertiesDialog::DoOkAction() {
    DSCustomPropertiesDialog::DoOkAction();
    QuarnSubDialog::SetTextIfChanged(m_configuration, QuarnDSNConfiguration::HTTP_PATH,
                                     DriverSupport::GetTrimmedDlgItemText(*m_window, HTTP_PATH_EDIT));
}

}  // namespace Orvex::Quarn
