#include "ODBC/CInterface/WideCatalogArgument.h"

#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"

namespace Orvex::ODBC {

Support::orvex_wstring WideCatalogArgument(const SQLWCHAR* name, SQLSMALLINT length) {
    Support::orvex_wstring text;
    if (name != nullptr) {
        Support::s_platform->GetDefaultEncodingConverter().ConvertFromBuffer(name, length, false, text);
    }
    return text;
}

}  // namespace Orvex::ODBC
