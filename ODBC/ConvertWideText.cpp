#include "ODBC/ConvertWideText.h"

#include <sql.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/ErrorException.h"
#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kConvertWideTextInvalidStringOrBufferLength =
    static_cast<Support::DiagState>(83);  // HY090

}  // namespace

Support::orvex_wstring ConvertWideText(const SQLWCHAR* text, SQLINTEGER length) {
    if (text == nullptr) {
        return Support::orvex_wstring();
    }
    if (length < 0 && length != SQL_NTS) {
        throw Support::ErrorException(kConvertWideTextInvalidStringOrBufferLength, Support::ODBC_COMPONENT_ID,
                                      u"InvalidStrOrBuffLen");
    }
    if (length == 0) {
        return Support::orvex_wstring(u"");
    }
    if (Support::s_platform == nullptr) {
        throw ODBCInternalException(u"PlatformNotInitialized");
    }
    Support::orvex_wstring result;
    Support::s_platform->GetDefaultEncodingConverter().ConvertFromBuffer(text, length, false, result);
    if (result.IsNull()) {
        result = u"";
    }
    return result;
}

}  // namespace Orvex::ODBC
