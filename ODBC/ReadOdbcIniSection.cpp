#include "ODBC/ReadOdbcIniSection.h"

namespace Orvex::ODBC {

ProfileStringFunction GetProfileStringFunction() {
    return Platform::Installer::GetProfileStringFunction();
}

void ReadOdbcIniSection(bool odbcIni, const Support::orvex_wstring& section,
                        Support::DSIConnSettingRequestMap& result) {
    ReadProfileSection(GetProfileStringFunction(), section,
                       Support::orvex_wstring(odbcIni ? "odbc.ini" : "odbcinst.ini"), result);
}

}  // namespace Orvex::ODBC
