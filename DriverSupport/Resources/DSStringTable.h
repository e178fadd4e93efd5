// DSStringTable: the texts of the setup dialogs' messages, by their string ids, compiled into every
// program that shows the dialogs.
#pragma once

#include <cstddef>
#include <string_view>

namespace Orvex::DriverSupport {

struct DSStringTableEntry {
    int id;
    const char16_t* text;
};

class DSStringTable {
public:
    // The text of the id in the product's table; empty (null data) when the table has none.
    static std::u16string_view Find(int id);
    // The same in any table sorted by id.
    static std::u16string_view Find(const DSStringTableEntry* entries, size_t count, int id);

    DSStringTable() = delete;
};

}  // namespace Orvex::DriverSupport
