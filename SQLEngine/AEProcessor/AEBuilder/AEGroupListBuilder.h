// AEGroupListBuilder: turns the items of a GROUP BY list into grouping keys; a positional item names a
// select-list column by its number.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class AEValueExpr;

class AEGroupListBuilder {
public:
    // True for an unsigned-integer literal, with the 0-based select-list position in out_position;
    // a number that is 0 or beyond 16 bits throws SQL error 67 "GroupByPositionNumberOutOfRange".
    // Any other item answers false and leaves out_position alone. Whether the position lies within
    // the select list is the caller's test.
    static bool GetGroupByPosition(const AEValueExpr& item, uint16_t& out_position);
};

}  // namespace Orvex::SQLEngine
