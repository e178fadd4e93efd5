#include "ODBC/OrvexWStringHelper.h"

#include "Support/ICodePageConverter.h"
#include "Support/InvalidArgumentException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

void OrvexWStringHelper::CopyToBuffer(Support::ICodePageConverter& converter,
                                      const Support::orvex_wstring& text, bool inCharacters, void* buffer,
                                      int32_t bufferLength, Support::IWarningListener* diagnostics,
                                      bool* truncated) {
    bool cut = false;
    if (buffer != nullptr) {
        if (bufferLength < 0) {
            throw Support::InvalidArgumentException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID,
                                                    u"InvalidArgument", {u"OrvexWStringHelper", u"106"});
        }
        converter.ConvertToBuffer(text, buffer, bufferLength, !inCharacters, cut);
    }
    if (truncated != nullptr) {
        *truncated = cut;
    }
    if (cut && diagnostics != nullptr) {
        diagnostics->PostWarning(Support::DIAG_STR_RIGHT_TRUNCATED, Support::ODBC_COMPONENT_ID,
                                 u"StrRightTruncWarn", -1, -1);
    }
}

}  // namespace Orvex::ODBC
