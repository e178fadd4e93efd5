#include "ODBC/CInterface/WideCatalogArgument.h"

#include <sqlext.h>

#include "ODBC/CInterface/AnsiConversion.h"
#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"

namespace Orvex::ODBC {

Support::orvex_wstring WideCatalogArgument(const SQLWCHAR* name, SQLSMALLINT length) {
    Support::orvex_wstring text;
    if (name != nullptr) {
        if (length < 0 && length != SQL_NTS) {
            ThrowInvalidStringOrBufferLength();
        }
        Support::s_platform->GetDefaultEncodingConverter().ConvertFromBuffer(name, length, false, text);
    }
    return text;
}

}  // namespace Orvex::ODBC
