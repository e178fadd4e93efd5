// LocateSeparators: the ordered separator search.
#include "Support/TypedDataWrapper/LocateSeparators.h"

namespace Orvex::Support {

int64_t LocateSeparators(const char* in_text, size_t in_length, const char* in_separators,
                         size_t in_separatorCount, size_t* out_positions) {
    if (in_separatorCount == 0) {
        return -1;
    }
    size_t found = 0;
    for (size_t i = 0; in_text && i < in_length && in_text[i] != '\0'; ++i) {
        if (in_text[i] == in_separators[found]) {
            out_positions[found] = i;
            if (++found == in_separatorCount) {
                break;
            }
        }
    }
    return static_cast<int64_t>(found);
}

}  // namespace Orvex::Support
