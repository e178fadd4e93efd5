// DSIPropertyMap: a copy of an object's property store, keyed by property, owning its values.
#pragma once

#include <cstdint>
#include <map>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

using DSIPropertyMap = std::map<int32_t, Support::AutoPtr<Support::AttributeData>>;

}  // namespace Orvex::DSI
