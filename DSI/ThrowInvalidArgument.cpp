#include "DSI/ThrowInvalidArgument.h"

#include <cstring>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

void ThrowInvalidArgument(const char* in_sourceFile, int32_t in_line) {
    // The build directory says nothing to a user and need not travel with the message.
    const char* slash = std::strrchr(in_sourceFile, '/');
    const char* baseName = slash != nullptr ? slash + 1 : in_sourceFile;
    const std::vector<Support::orvex_wstring> parameters{
        Support::orvex_wstring(baseName), Support::NumberConverter::ConvertInt64ToWString(in_line)};
    throw Support::InvalidArgumentException(Support::DIAG_GENERAL_ERROR, Support::DSI_COMPONENT_ID,
                                            Support::orvex_wstring(u"InvalidArgument"), parameters);
}

}  // namespace Orvex::DSI
