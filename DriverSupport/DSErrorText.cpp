#include "DriverSupport/DSErrorText.h"

#include "Support/ErrorException.h"

namespace Orvex::DriverSupport {

Support::orvex_wstring DSErrorText::Describe(const Support::ErrorException& error) {
    const Support::orvex_wstring key = error.GetMessageKeyOrText();
    if (!error.IsMessagePreformatted() && key == Support::orvex_wstring(u"RegKeyNotFound") &&
        error.HasMessageParams() && !error.GetMessageParams().empty()) {
        return Support::orvex_wstring(u"The driver-wide settings cannot be read: ") +
               error.GetMessageParams().front();
    }
    return key;
}

}  // namespace Orvex::DriverSupport
