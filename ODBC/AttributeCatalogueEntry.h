// AttributeCatalogueEntry: one row of an attribute catalogue, and the search the catalogues share.
#pragma once

#include <algorithm>
#include <cstddef>

#include <sqltypes.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/AttributeData.h"

namespace Orvex::ODBC {

struct AttributeCatalogueEntry {
    SQLINTEGER attribute;
    Support::AttributeDataType type;
    unsigned categories;  // bits the catalogue defines
};

template <size_t N>
constexpr bool IsSortedByAttribute(const AttributeCatalogueEntry (&table)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (table[i - 1].attribute >= table[i].attribute) {
            return false;
        }
    }
    return true;
}

// Null when the table lacks the attribute; the table must be sorted by attribute.
template <size_t N>
const AttributeCatalogueEntry* FindAttributeEntry(const AttributeCatalogueEntry (&table)[N],
                                                  SQLINTEGER attribute) {
    const AttributeCatalogueEntry* end = table + N;
    const AttributeCatalogueEntry* found = std::lower_bound(
        table, end, attribute,
        [](const AttributeCatalogueEntry& entry, SQLINTEGER key) { return entry.attribute < key; });
    return (found != end && found->attribute == attribute) ? found : nullptr;
}

template <size_t N>
bool HasAttributeCategory(const AttributeCatalogueEntry (&table)[N], SQLINTEGER attribute,
                          unsigned category) {
    const AttributeCatalogueEntry* entry = FindAttributeEntry(table, attribute);
    return entry != nullptr && (entry->categories & category) != 0;
}

// Throws ODBCInternalException "UnknownAttribute" when the table lacks the attribute.
template <size_t N>
Support::AttributeDataType GetAttributeValueType(const AttributeCatalogueEntry (&table)[N],
                                                 SQLINTEGER attribute) {
    const AttributeCatalogueEntry* entry = FindAttributeEntry(table, attribute);
    if (entry == nullptr) {
        throw ODBCInternalException(u"UnknownAttribute");
    }
    return entry->type;
}

}  // namespace Orvex::ODBC
