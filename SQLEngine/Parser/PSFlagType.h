// PSFlagType: the keyword choices a flag node carries inside a construct.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// 4, 16, 18 and 22 are never made by the grammar.
enum PSFlagType : int32_t {
    PS_FLAG_ALL = 0,
    PS_FLAG_ALL_PRIVILEGES = 1,
    PS_FLAG_AND = 2,
    PS_FLAG_ANY = 3,
    PS_FLAG_AS = 4,
    PS_FLAG_ASC = 5,
    PS_FLAG_CASCADE = 6,
    PS_FLAG_DEFAULT = 7,
    PS_FLAG_DELETE = 8,
    PS_FLAG_DESC = 9,
    PS_FLAG_DISTINCT = 10,
    PS_FLAG_IS = 11,
    PS_FLAG_NOT = 12,
    PS_FLAG_NOT_NULL = 13,
    PS_FLAG_NULL = 14,
    PS_FLAG_OR = 15,
    PS_FLAG_RESERVED_16 = 16,
    PS_FLAG_PRIMARY_KEY = 17,
    PS_FLAG_RETURN_VALUE = 18,
    PS_FLAG_PUBLIC = 19,
    PS_FLAG_RESTRICT = 20,
    PS_FLAG_SELECT = 21,
    PS_FLAG_RESERVED_22 = 22,
    PS_FLAG_STAR = 23,
    PS_FLAG_UNIQUE = 24,
    PS_FLAG_USAGE = 25,
    PS_FLAG_USER = 26,
};

// One past the highest value.
constexpr int32_t PS_FLAG_TYPE_COUNT = 27;

}  // namespace Orvex::SQLEngine
