#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"

#include <cstdlib>
#include <cstring>

#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {

bool ExactNumericText::Build(const TDWExactNumericType& in_value, bool in_zeroAsSingleDigit,
                             bool in_leadingZero) {
    m_length = 0;
    m_fractionDigits = 0;
    m_isSingleZero = false;
    if (!in_value.IsValid()) {
        return false;
    }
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
