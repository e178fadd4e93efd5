// QuarnSspSettingList: a data source's server-side properties ("SSP_" keys). LCaseSspKeyName and
// ApplySSPWithQueries are settings of the data source like any other, kept beside the list.
#pragma once

#include "Driver/Core/QuarnPrefixedSettingList.h"

namespace Orvex::SparkODBC {

class QuarnSspSettingList : public QuarnPrefixedSettingList {
public:
    QuarnSspSettingList();
};

}  // namespace Orvex::SparkODBC
