#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

namespace {

constexpr char kExactNumericTextDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static_assert(sizeof(kExactNumericTextDigitPairs) == 201);

// The two digits of value (below 100) just before end.
inline void WriteExactTextPair(uint32_t value, char* end) {
    std::memcpy(end - 2, kExactNumericTextDigitPairs + 2 * value, 2);
}

// The four digits of value (below 10000) just before end: one 64-bit division serves four digits, and
// the split into pairs is 32-bit.
inline void WriteExactTextQuad(uint32_t value, char* end) {
    const uint32_t high = value / 100;
    WriteExactTextPair(value - high * 100, end);
    WriteExactTextPair(high, end - 2);
}

}  // namespace

bool ExactNumericText::Build(const TDWExactNumericType& in_value, bool in_zeroAsSingleDigit,
                             bool in_leadingZero) {
    m_length = 0;
    m_fractionDigits = 0;
    m_isSingleZero = false;
    if (!in_value.IsValid()) {
        return false;
    }
    const int32_t exponent = in_value.Exponent;
    __int128 unscaled;
    if (exponent <= 0 && exponent >= -NARROW_SCALE_LIMIT && in_value.GetNarrowUnscaled(unscaled)) {
        const bool negative = unscaled < 0;
        // Negated unsigned, so that the most negative value has a magnitude too.
        const auto magnitude = negative ? 0 - static_cast<unsigned __int128>(unscaled)
                                        : static_cast<unsigned __int128>(unscaled);
        if (magnitude <= UINT64_MAX) {
            BuildNarrow(static_cast<uint64_t>(magnitude), negative, -exponent, in_zeroAsSingleDigit,
                        in_leadingZero);
            return true;
        }
    }
    return BuildWide(in_value, in_zeroAsSingleDigit, in_leadingZero);
}

bool ExactNumericText::BuildWide(const TDWExactNumericType& in_value, bool in_zeroAsSingleDigit,
                                 bool in_leadingZero) {
    const int32_t exponent = in_value.Exponent;
    const uint32_t workLength = static_cast<uint32_t>(std::abs(exponent)) + 80;
    // The text needs at most the work area plus sign, leading zero and point.
    const uint32_t needed = 2 * workLength + 4;
    char* space = m_inline;
    if (needed > INLINE_SIZE) {
        m_heap.reset(new char[needed]);
        space = m_heap.get();
    }
    char* work = space;
    m_text = space + workLength;
    uint32_t first = 0;
    if (!in_value.WriteUnscaledDigits(workLength, work, first)) {
        return false;
    }
    const int32_t significant = static_cast<int32_t>(workLength - first);
    if (in_zeroAsSingleDigit && significant == 1 && work[first] == '0' && exponent <= 0) {
        m_text[0] = '0';
        m_length = 1;
        m_isSingleZero = true;
        return true;
    }
    char* out = m_text;
    if (in_value.GetSign() == 1) {
        *out++ = '-';
    }
    const int32_t scale = -exponent;
    if (scale >= 1) {
        if (significant <= scale) {
            if (in_leadingZero) {
                *out++ = '0';
            }
        } else {
            const int32_t whole = significant - scale;
            std::memcpy(out, work + first, static_cast<size_t>(whole));
            out += whole;
        }
        *out++ = '.';
        std::memcpy(out, work + workLength - scale, static_cast<size_t>(scale));
        out += scale;
        m_fractionDigits = scale;
    } else {
        std::memcpy(out, work + first, static_cast<size_t>(significant));
        out += significant;
    }
    m_length = static_cast<int32_t>(out - m_text);
    return true;
}

void ExactNumericText::BuildNarrow(uint64_t in_magnitude, bool in_negative, int32_t in_scale,
                                   bool in_zeroAsSingleDigit, bool in_leadingZero) {
    static_assert(INLINE_SIZE >= NARROW_SCALE_LIMIT + 24, "sign, 20 digits, zeros, point and leading zero");
    if (in_zeroAsSingleDigit && in_magnitude == 0) {
        m_text = m_inline;
        m_text[0] = '0';
        m_length = 1;
        m_isSingleZero = true;
        return;
    }
    // Right to left straight into place: the scale's digits (zeros once the magnitude runs out), the
    // point, then the whole part, so that nothing is copied afterwards.
    char* const end = m_inline + INLINE_SIZE;
    char* p = end;
    uint64_t rest = in_magnitude;
    int32_t fraction = in_scale;
    for (; fraction >= 4; fraction -= 4) {
        WriteExactTextQuad(static_cast<uint32_t>(rest % 10000), p);
        p -= 4;
        rest /= 10000;
    }
    for (; fraction >= 2; fraction -= 2) {
        WriteExactTextPair(static_cast<uint32_t>(rest % 100), p);
        p -= 2;
        rest /= 100;
    }
    if (fraction == 1) {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (in_scale > 0) {
        *--p = '.';
    }
    if (rest == 0) {
        if (in_scale == 0 || in_leadingZero) {
            *--p = '0';
        }
    } else {
        for (; rest >= 10000; rest /= 10000) {
            WriteExactTextQuad(static_cast<uint32_t>(rest % 10000), p);
            p -= 4;
        }
        auto head = static_cast<uint32_t>(rest);
        if (head >= 100) {
            WriteExactTextPair(head % 100, p);
            p -= 2;
            head /= 100;
        }
        if (head >= 10) {
            WriteExactTextPair(head, p);
            p -= 2;
        } else {
            *--p = static_cast<char>('0' + head);
        }
    }
    if (in_negative) {
        *--p = '-';
    }
    m_text = p;
    m_fractionDigits = in_scale;
    m_length = static_cast<int32_t>(end - p);
}

ExactNumericText::Fit ExactNumericText::FitToRoom(int64_t in_room, int32_t& out_kept) const {
    out_kept = 0;
    if (static_cast<int64_t>(m_length) + 1 <= in_room) {
        out_kept = m_length;
        return Fit::Whole;
    }
    if (m_isSingleZero || m_fractionDigits == 0) {
        return Fit::TooSmall;
    }
    // Sign, whole part and point, with the terminator.
    const int64_t head = static_cast<int64_t>(m_length) - m_fractionDigits;
    if (head + 1 > in_room) {
        return Fit::TooSmall;
    }
    int64_t kept = in_room - 1;
    if (kept == head) {
        --kept;
    }
    out_kept = static_cast<int32_t>(kept);
    return Fit::Cut;
}

}  // namespace Orvex::Support
