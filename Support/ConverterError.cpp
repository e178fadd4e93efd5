#include "Support/ConverterError.h"

#include "Support/DiagState.h"
#include "Support/ErrorException.h"

namespace Orvex::Support {

void ThrowConverterError(const char* messageKey) {
    throw ErrorException(DIAG_GENERAL_ERROR, SUPPORT_COMPONENT_ID, orvex_wstring(messageKey), -1, -1);
}

}  // namespace Orvex::Support
