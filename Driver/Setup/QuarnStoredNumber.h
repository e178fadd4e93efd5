// ReadStoredNumber: a stored setting as the number a dialog shows, or the setting's default when the
// text is missing or is not a number of the type.
#pragma once

#include "Support/NumberConversionException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Quarn {

template <typename Number>
Number ReadStoredNumber(Number (*convert)(const Support::orvex_wstring&, bool),
                        const Support::orvex_wstring& text, Number fallback) {
    try {
        return convert(text, true);
    } catch (const Support::NumberConversionException&) {
        return fallback;
    }
}

}  // namespace Orvex::Quarn
