// ExactNumericText: the decimal text of an exact value (sign, whole part, point and every digit of its
// scale), built in ASCII, and the rule by which it is cut to a room.
#pragma once

#include <cstdint>
#include <memory>

namespace Orvex::Support {

class TDWExactNumericType;

class ExactNumericText {
public:
    ExactNumericText() = default;
    ExactNumericText(const ExactNumericText&) = delete;
    ExactNumericText& operator=(const ExactNumericText&) = delete;

    // in_zeroAsSingleDigit: a zero at any scale is "0". in_leadingZero: a value without whole digits
    // gets a "0" before the point. False, and no text, for a value the arithmetic cannot read.
    bool Build(const TDWExactNumericType& in_value, bool in_zeroAsSingleDigit, bool in_leadingZero);

    // Not NUL-terminated.
    const char* GetText() const { return m_text; }
    int32_t GetLength() const { return m_length; }

    enum class Fit { Whole, Cut, TooSmall };

    // How many characters to write into a room of in_room characters, the terminator included: all
    // of them; or, when only fraction digits are lost, as many as fill the room (the point goes with
    // the last fraction digit); or none, when the sign, whole part and point cannot be kept.
    Fit FitToRoom(int64_t in_room, int32_t& out_kept) const;

private:
    // The text of a value whose magnitude fits 64 bits at a scale of 0 to NARROW_SCALE_LIMIT, built
    // straight into the inline space: the form nearly every column value takes.
    void BuildNarrow(uint64_t in_magnitude, bool in_negative, int32_t in_scale, bool in_zeroAsSingleDigit,
                     bool in_leadingZero);

    // Any other valid value, through the sixteen-word digit arithmetic; kept apart so that the narrow
    // road does not pay for its stack frame.
    bool BuildWide(const TDWExactNumericType& in_value, bool in_zeroAsSingleDigit, bool in_leadingZero);

    static constexpr int32_t NARROW_SCALE_LIMIT = 128;

    // Digits are produced into a work area of |exponent| + 80 characters; most values take the inline
    // space, so a conversion allocates nothing.
    static constexpr uint32_t INLINE_SIZE = 512;

    char m_inline[INLINE_SIZE];
    std::unique_ptr<char[]> m_heap;
    char* m_text = m_inline;
    int32_t m_length = 0;
    int32_t m_fractionDigits = 0;
    bool m_isSingleZero = false;
};

}  // namespace Orvex::Support
