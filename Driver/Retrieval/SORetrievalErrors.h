// SORetrievalErrors: how result retrieval reports a failure: the driver's own message file, the
// general-error state, no row or column number.
#pragma once

#include <initializer_list>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class NumberConversionInvalidDataException;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

// Throws ErrorException (DiagState 63, component 100) with the key and parameters, row and column -1.
[[noreturn]] void SOThrowRetrievalError(const char* in_key,
                                        std::initializer_list<Support::orvex_wstring> in_params = {});

// Text that is no number in a number column ('plain' read as 0 would be a wrong value): throws
// ErrorException 22018 with the parser's key and parameters.
[[noreturn]] void SOThrowTextIsNoNumber(const Support::NumberConversionInvalidDataException& in_error);

}  // namespace Orvex::SparkODBC
