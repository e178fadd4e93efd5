#include "Differential/DifferentialRandom.h"

namespace Orvex::Differential {

uint64_t DifferentialRandom::Below(uint64_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw = m_engine();
    while (draw >= limit) {
        draw = m_engine();
    }
    return draw % bound;
}

int64_t DifferentialRandom::Between(int64_t low, int64_t high) {
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    const uint64_t offset = span == UINT64_MAX ? m_engine() : Below(span + 1);
    return static_cast<int64_t>(static_cast<uint64_t>(low) + offset);
}

}  // namespace Orvex::Differential
