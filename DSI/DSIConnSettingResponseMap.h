// DSIConnSettingResponseMap: the settings a connection still needs, by name without regard to case.
#pragma once

#include <map>

#include "Support/AutoPtr.h"
#include "Support/ConnectionSetting.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

using DSIConnSettingResponseMap =
    std::map<Support::orvex_wstring, Support::AutoPtr<Support::ConnectionSetting>,
             Support::orvex_wstring::CaseInsensitiveComparator>;

}  // namespace Orvex::DSI
