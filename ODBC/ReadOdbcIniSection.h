// ReadOdbcIniSection: a data source's (or driver's) stored settings from the installer's profile files.
#pragma once

#include "ODBC/ReadProfileSection.h"

namespace Orvex::ODBC {

// odbcIni true reads "odbc.ini", false "odbcinst.ini", through libodbcinst's profile call, which is
// bound on first use; without the library the section reads as empty.
void ReadOdbcIniSection(bool odbcIni, const Support::orvex_wstring& section,
                        Support::DSIConnSettingRequestMap& result);

// The profile call in use, or null when libodbcinst cannot be bound.
ProfileStringFunction GetProfileStringFunction();

}  // namespace Orvex::ODBC
