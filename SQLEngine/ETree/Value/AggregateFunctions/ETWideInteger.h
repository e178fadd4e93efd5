// ETWideInteger: a 768-bit two's-complement integer, for the exact sums an exact variance needs: the
// squares of 38-digit values summed over any count of rows take up to 318 bits, the variance's
// numerator, count times that sum, 382, and that numerator carried to 37 places for a square root 630.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Orvex::SQLEngine {

class ETWideInteger {
public:
    ETWideInteger() = default;
    explicit ETWideInteger(__int128 value);

    // Results wrap at 512 bits; the callers' values stay far inside them.
    ETWideInteger& operator+=(const ETWideInteger& other);
    ETWideInteger& operator-=(const ETWideInteger& other);
    ETWideInteger operator*(const ETWideInteger& other) const;

    bool IsNegative() const { return (m_limbs[kLimbs - 1] >> 63) != 0; }
    ETWideInteger Magnitude() const;
    // This non-negative value over a positive divisor, rounded half away from zero, or toward zero.
    ETWideInteger DivideRounded(const ETWideInteger& divisor) const;
    ETWideInteger DivideTruncated(const ETWideInteger& divisor) const;
    // The largest integer whose square is at most this non-negative value.
    ETWideInteger SquareRoot() const;
    // The decimal digits of this non-negative value.
    std::string ToDecimalString() const;

    static ETWideInteger PowerOfTen(int32_t exponent);

private:
    static constexpr int kLimbs = 12;

    ETWideInteger Negated() const;
    bool IsZero() const;
    bool Bit(int index) const { return ((m_limbs[index / 64] >> (index % 64)) & 1U) != 0; }
    void SetBit(int index) { m_limbs[index / 64] |= uint64_t{1} << (index % 64); }
    void ShiftLeftOne();
    // Unsigned order of the two bit patterns.
    bool IsBelow(const ETWideInteger& other) const;
    // The remainder; this becomes the quotient.
    uint64_t DivideBy(uint64_t divisor);

    // Least significant limb first.
    std::array<uint64_t, kLimbs> m_limbs{};
};

}  // namespace Orvex::SQLEngine
