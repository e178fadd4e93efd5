// SOValueKind: the form in which the server delivers a column's values, as the server clients tell
// the value retrievers.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex::SparkODBC {

enum SOValueKind : int32_t {
    SO_VK_BOOL = 0,
    SO_VK_BIT = 1,
    SO_VK_INT8 = 2,
    SO_VK_UINT8 = 3,
    SO_VK_INT16 = 4,
    SO_VK_UINT16 = 5,
    SO_VK_INT32 = 6,
    SO_VK_UINT32 = 7,
    SO_VK_INT64 = 8,
    SO_VK_UINT64 = 9,
    SO_VK_DOUBLE32 = 10,
    SO_VK_DOUBLE64 = 11,
    SO_VK_STRING = 12,
    SO_VK_STRING_CELL_INFO = 13,
    SO_VK_BINARY = 14,
};

// Indexed by kind; conversion-failure messages print these names.
constexpr std::array<const char*, 15> SO_VALUE_KIND_NAMES = {
    "bool",  "bit",    "int8",     "uint8",    "int16",  "uint16",           "int32", "uint32",
    "int64", "uint64", "double32", "double64", "string", "string cell info", "binary"};

// Empty text for a code outside 0 to 14.
constexpr const char* SOValueKindName(int32_t in_kind) {
    return in_kind >= 0 && in_kind < static_cast<int32_t>(SO_VALUE_KIND_NAMES.size())
               ? SO_VALUE_KIND_NAMES[in_kind]
               : "";
}

}  // namespace Orvex::SparkODBC
