// DifferentialValues: the fixed-seed rows a fill inserts: each column's extremes first, then NULLs and
// random values of its type.
#pragma once

#include <cstdint>
#include <vector>

#include "Differential/DifferentialTypes.h"

namespace Orvex::Differential {

// The same columns, count and seed give the same rows. Texts include the empty text, one of the
// column's full length and one with TAB, LF and a backslash; every fifth row after the extremes is
// NULL. Values are those both databases keep exactly: REAL values are floats, DECIMAL values have at
// most 15 digits, dates lie between 0001-01-01 and 9999-12-31.
std::vector<Row> GenerateRows(const std::vector<ColumnType>& columns, int count, uint64_t seed);

}  // namespace Orvex::Differential
