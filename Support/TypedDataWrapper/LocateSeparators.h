// LocateSeparators: finds the separators of a date, time or interval text in their fixed order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex::Support {

// Scans in_text up to in_length characters or a NUL. Each character equal to the next expected
// separator has its position stored in out_positions (room for in_separatorCount entries), and the
// following separator becomes the expected one; the scan stops once all are found. Returns how many
// were found, or -1 when in_separatorCount is 0.
int64_t LocateSeparators(const char* in_text, size_t in_length, const char* in_separators,
                         size_t in_separatorCount, size_t* out_positions);

}  // namespace Orvex::Support
