// ReadProfileSection: every key and value of one section of an ODBC installer profile file.
#pragma once

#include "Platform/Installer.h"
#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::ODBC {

using ProfileStringFunction = Platform::Installer::ProfileStringFunction;

// Adds map[key] = value for every key of the section, decoding UTF-8; an existing entry is
// overwritten. An absent section or function adds nothing; nothing is reported.
void ReadProfileSection(ProfileStringFunction function, const Support::orvex_wstring& section,
                        const Support::orvex_wstring& fileName, Support::DSIConnSettingRequestMap& result);

}  // namespace Orvex::ODBC
