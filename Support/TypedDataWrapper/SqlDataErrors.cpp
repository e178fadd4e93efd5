#include "Support/TypedDataWrapper/SqlDataErrors.h"

#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

void ThrowInvalidOperation(const char* in_operation, const char* in_sourceFile, int32_t in_line) {
    std::vector<orvex_wstring> params{orvex_wstring(in_operation), orvex_wstring(in_sourceFile),
                                      NumberConverter::ConvertInt32ToWString(in_line)};
    throw InvalidOperationException(SupportError(SE_INVALID_OPERATION), params);
}

}  // namespace Orvex::Support
