// DifferentialRandom: the seeded choices of the harness's fills and generators, the same for a seed
// whatever the compiler or standard library (the standard distributions are not).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace Orvex::Differential {

class DifferentialRandom {
public:
    explicit DifferentialRandom(uint64_t seed) : m_engine(seed) {}

    // Uniform in [0, bound), bound > 0: drawn again past the last whole multiple of bound, so no value
    // is favoured.
    uint64_t Below(uint64_t bound);
    // Uniform in [low, high].
    int64_t Between(int64_t low, int64_t high);
    // True percent times in a hundred.
    bool Percent(uint64_t percent) { return Below(100) < percent; }
    // Uniform in [0, 1), from the top 53 bits of one draw.
    double Unit() { return static_cast<double>(m_engine() >> 11) * 0x1p-53; }

    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

private:
    // mt19937_64's sequence is fixed by the standard.
    std::mt19937_64 m_engine;
};

}  // namespace Orvex::Differential
