// ConnectionSettingMap: settings a data source still asks for, by key without regard to case.
#pragma once

#include <map>

#include "Support/ConnectionSetting.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

using ConnectionSettingMap = std::map<Support::orvex_wstring, Support::ConnectionSetting,
                                      Support::orvex_wstring::CaseInsensitiveComparator>;

}  // namespace Orvex::ODBC
