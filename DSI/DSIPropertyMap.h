// DSIPropertyMap: a property store, keyed by property, owning its values; also the form in which an
// object hands out a copy of its store.
#pragma once

#include <cstdint>
#include <map>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {

using DSIPropertyMap = std::map<int32_t, Support::AutoPtr<Support::AttributeData>>;

// Empties copy, then fills it with deep copies of every value of store.
inline void CloneDSIPropertyMap(const DSIPropertyMap& store, DSIPropertyMap& copy) {
    copy.clear();
    for (const auto& [key, value] : store) {
        copy.emplace(key, value->Clone());
    }
}

}  // namespace Orvex::DSI
