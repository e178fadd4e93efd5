// ReadProfileSection: every key and value of one section of an ODBC installer profile file.
#pragma once

#include "Support/DSIConnSettingRequestMap.h"

namespace Orvex::ODBC {

// The installer's narrow profile call: (section, key or null for the key list, default, buffer,
// buffer size in bytes, file) -> bytes copied without the terminating NUL.
using ProfileStringFunction = int (*)(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, int bufferSize, const char* fileName);

// Adds map[key] = value for every key of the section, decoding UTF-8; an existing entry is
// overwritten. An absent section or function adds nothing; nothing is reported.
void ReadProfileSection(ProfileStringFunction function, const Support::orvex_wstring& section,
                        const Support::orvex_wstring& fileName, Support::DSIConnSettingRequestMap& result);

}  // namespace Orvex::ODBC
