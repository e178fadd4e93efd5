#include "Support/TypedDataWrapper/Conversions/ThrowUnsupportedConvert.h"

#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

void ThrowUnsupportedConvert(const char* modulePath, int32_t line) {
    std::vector<orvex_wstring> params;
    params.reserve(3);
    params.emplace_back("Convert");
    params.emplace_back(modulePath);
    params.push_back(NumberConverter::ConvertInt32ToWString(line));
    throw InvalidOperationException(SupportError(SE_INVALID_OPERATION), params);
}

}  // namespace Orvex::Support
