#include "Driver/Core/QuarnHttpSettingList.h"

namespace Orvex::SparkODBC {

QuarnHttpSettingList::QuarnHttpSettingList() : QuarnPrefixedSettingList("http.header.") {}

}  // namespace Orvex::SparkODBC
