// ETMoveRequest: how far a row source is to move, in the data store interface's directions.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// Directions: 0 first, 1 last, 2 next, 3 prior, 4 absolute, 6 relative.
struct ETMoveRequest {
    int32_t m_direction = 2;
    int64_t m_offset = 0;
};

}  // namespace Orvex::SQLEngine
