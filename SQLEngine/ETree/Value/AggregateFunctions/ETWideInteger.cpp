#include "SQLEngine/ETree/Value/AggregateFunctions/ETWideInteger.h"

#include <algorithm>

namespace Orvex::SQLEngine {

namespace {

constexpr uint64_t kTenTo19 = 10000000000000000000ULL;

}  // namespace

ETWideInteger::ETWideInteger(__int128 value) {
    const auto bits = static_cast<unsigned __int128>(value);
    m_limbs[0] = static_cast<uint64_t>(bits);
    m_limbs[1] = static_cast<uint64_t>(bits >> 64);
    const uint64_t extension = value < 0 ? ~uint64_t{0} : 0;
    std::fill(m_limbs.begin() + 2, m_limbs.end(), extension);
}

ETWideInteger& ETWideInteger::operator+=(const ETWideInteger& other) {
    unsigned __int128 carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        carry += static_cast<unsigned __int128>(m_limbs[i]) + other.m_limbs[i];
        m_limbs[i] = static_cast<uint64_t>(carry);
        carry >>= 64;
    }
    return *this;
}

ETWideInteger& ETWideInteger::operator-=(const ETWideInteger& other) {
    return *this += other.Negated();
}

ETWideInteger ETWideInteger::operator*(const ETWideInteger& other) const {
    ETWideInteger product;
    for (int i = 0; i < kLimbs; ++i) {
        unsigned __int128 carry = 0;
        for (int j = 0; i + j < kLimbs; ++j) {
            carry += static_cast<unsigned __int128>(m_limbs[i]) * other.m_limbs[j] + product.m_limbs[i + j];
            product.m_limbs[i + j] = static_cast<uint64_t>(carry);
            carry >>= 64;
        }
    }
    return product;
}

ETWideInteger ETWideInteger::Magnitude() const {
    return IsNegative() ? Negated() : *this;
}

ETWideInteger ETWideInteger::Negated() const {
    // -x is ~x + 1 in two's complement.
    ETWideInteger result;
    for (int i = 0; i < kLimbs; ++i) {
        result.m_limbs[i] = ~m_limbs[i];
    }
    return result += ETWideInteger(1);
}

ETWideInteger ETWideInteger::DivideRounded(const ETWideInteger& divisor) const {
    // floor((2n + d) / 2d): halves go up, which for a non-negative value is away from zero.
    ETWideInteger numerator = *this;
    numerator += *this;
    numerator += divisor;
    ETWideInteger denominator = divisor;
    denominator += divisor;
    return numerator.DivideTruncated(denominator);
}

ETWideInteger ETWideInteger::DivideTruncated(const ETWideInteger& divisor) const {
    ETWideInteger quotient;
    ETWideInteger remainder;
    for (int bit = kLimbs * 64 - 1; bit >= 0; --bit) {
        remainder.ShiftLeftOne();
        if (Bit(bit)) {
            remainder.m_limbs[0] |= 1U;
        }
        if (!remainder.IsBelow(divisor)) {
            remainder -= divisor;
            quotient.SetBit(bit);
        }
    }
    return quotient;
}

ETWideInteger ETWideInteger::SquareRoot() const {
    // Digit by digit in base 2: each pair of bits from the top extends the root by one bit, kept when
    // the remainder holds the root's next odd step.
    ETWideInteger root;
    ETWideInteger remainder;
    for (int bit = kLimbs * 64 - 2; bit >= 0; bit -= 2) {
        remainder.ShiftLeftOne();
        remainder.ShiftLeftOne();
        remainder.m_limbs[0] |= (Bit(bit + 1) ? 2U : 0U) | (Bit(bit) ? 1U : 0U);
        ETWideInteger step = root;
        step.ShiftLeftOne();
        step.ShiftLeftOne();
        step.m_limbs[0] |= 1U;
        root.ShiftLeftOne();
        if (!remainder.IsBelow(step)) {
            remainder -= step;
            root.m_limbs[0] |= 1U;
        }
    }
    return root;
}

std::string ETWideInteger::ToDecimalString() const {
    ETWideInteger rest = *this;
    std::string digits;
    do {
        const std::string chunk = std::to_string(rest.DivideBy(kTenTo19));
        // Every chunk but the leading one has its 19 digits.
        digits.insert(0, rest.IsZero() ? chunk : std::string(19 - chunk.size(), '0') + chunk);
    } while (!rest.IsZero());
    return digits;
}

ETWideInteger ETWideInteger::PowerOfTen(int32_t exponent) {
    ETWideInteger result(1);
    const ETWideInteger ten(10);
    for (int32_t i = 0; i < exponent; ++i) {
        result = result * ten;
    }
    return result;
}

bool ETWideInteger::IsZero() const {
    return std::all_of(m_limbs.begin(), m_limbs.end(), [](uint64_t limb) { return limb == 0; });
}

void ETWideInteger::ShiftLeftOne() {
    for (int i = kLimbs - 1; i > 0; --i) {
        m_limbs[i] = (m_limbs[i] << 1) | (m_limbs[i - 1] >> 63);
    }
    m_limbs[0] <<= 1;
}

bool ETWideInteger::IsBelow(const ETWideInteger& other) const {
    for (int i = kLimbs - 1; i >= 0; --i) {
        if (m_limbs[i] != other.m_limbs[i]) {
            return m_limbs[i] < other.m_limbs[i];
        }
    }
    return false;
}

uint64_t ETWideInteger::DivideBy(uint64_t divisor) {
    unsigned __int128 remainder = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        const unsigned __int128 current = (remainder << 64) | m_limbs[i];
        m_limbs[i] = static_cast<uint64_t>(current / divisor);
        remainder = current % divisor;
    }
    return static_cast<uint64_t>(remainder);
}

}  // namespace Orvex::SQLEngine
