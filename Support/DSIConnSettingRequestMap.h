// DSIConnSettingRequestMap: setting values by name, names matched without regard to case.
#pragma once

#include <map>

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

using DSIConnSettingRequestMap = std::map<orvex_wstring, Variant, orvex_wstring::CaseInsensitiveComparator>;

}  // namespace Orvex::Support
