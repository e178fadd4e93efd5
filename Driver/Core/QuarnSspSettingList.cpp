#include "Driver/Core/QuarnSspSettingList.h"

namespace Orvex::SparkODBC {

QuarnSspSettingList::QuarnSspSettingList() : QuarnPrefixedSettingList("SSP_") {}

}  // namespace Orvex::SparkODBC
