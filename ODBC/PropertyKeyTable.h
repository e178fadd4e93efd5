// PropertyKeyTable: a fixed table from an ODBC identifier to a data store property key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Orvex::ODBC {

struct PropertyKeyEntry {
    int32_t id;
    int32_t key;
};

template <size_t N>
constexpr bool IsSortedById(const PropertyKeyEntry (&table)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (table[i - 1].id >= table[i].id) {
            return false;
        }
    }
    return true;
}

template <size_t N>
bool FindPropertyKey(const PropertyKeyEntry (&table)[N], int32_t id, int32_t& out_key) {
    const PropertyKeyEntry* end = table + N;
    const PropertyKeyEntry* found = std::lower_bound(
        table, end, id, [](const PropertyKeyEntry& entry, int32_t wanted) { return entry.id < wanted; });
    if (found == end || found->id != id) {
        return false;
    }
    out_key = found->key;
    return true;
}

}  // namespace Orvex::ODBC
