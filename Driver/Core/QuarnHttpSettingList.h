// QuarnHttpSettingList: a data source's custom HTTP headers ("http.header." keys). HTTPPath is a setting
// of the data source like any other, kept beside the list.
#pragma once

#include "Driver/Core/QuarnPrefixedSettingList.h"

namespace Orvex::SparkODBC {

class QuarnHttpSettingList : public QuarnPrefixedSettingList {
public:
    QuarnHttpSettingList();
};

}  // namespace Orvex::SparkODBC
