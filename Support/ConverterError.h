// ConverterError: the general error that every character converter throws, told apart by its key.
#pragma once

namespace Orvex::Support {

// Throws ErrorException with the general-error state, the Support component, no parameters and no
// row or column.
[[noreturn]] void ThrowConverterError(const char* messageKey);

}  // namespace Orvex::Support
