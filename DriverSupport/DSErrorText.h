// DSErrorText: the text the setup tells a person for an error whose message it cannot form, as it loads
// no message files.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::DriverSupport {

class DSErrorText {
public:
    // A driver-wide store that cannot be read says so with its reason (file, line and what is wrong);
    // any other error gives its formed text or its message key.
    static Support::orvex_wstring Describe(const Support::ErrorException& error);

    DSErrorText() = delete;
};

}  // namespace Orvex::DriverSupport
