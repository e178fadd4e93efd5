// TDWExactNumericType: the exact decimal number (U x 10^Exponent) behind every DECIMAL and NUMERIC value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Support/AutoPtr.h"

namespace Orvex::Support {

class ConversionResult;
class SqlTypeMetadata;
class orvex_wstring;

class TDWExactNumericType {
public:
    static constexpr uint16_t MAX_WORDS = 16;
    // Largest exponent magnitude that scaling, multiplication and division may produce; the parser may
    // store up to 32767.
    static constexpr int32_t MAX_ARITH_EXPONENT = 8191;

    // The record. Words hold U in two's complement, least significant word first; Words[WordCount - 1]
    // is a pure sign word and, above two words, Words[WordCount - 2] is not. Status 0 is valid.
    uint16_t Status;
    int16_t Exponent;
    uint16_t WordCount;
    uint16_t Words[MAX_WORDS];

    // Zero with exponent 0.
    TDWExactNumericType() : Status(0), Exponent(0), WordCount(2), Words{} {}
    explicit TDWExactNumericType(int8_t value);
    explicit TDWExactNumericType(uint8_t value);
    explicit TDWExactNumericType(int16_t value);
    explicit TDWExactNumericType(uint16_t value);
    explicit TDWExactNumericType(int32_t value);
    explicit TDWExactNumericType(uint32_t value);
    explicit TDWExactNumericType(int64_t value);
    explicit TDWExactNumericType(uint64_t value);
    // Throw "TDWNumericValueError" for NaN and infinity.
    explicit TDWExactNumericType(float value);
    explicit TDWExactNumericType(double value);
    // Text forms parse as Parse does.
    TDWExactNumericType(const char* text, std::size_t length, bool throwOnError);
    TDWExactNumericType(const char* text, bool throwOnError);
    TDWExactNumericType(const std::string& text, bool throwOnError);
    TDWExactNumericType(const orvex_wstring& text, bool throwOnError);

    void Set(int8_t value);
    void Set(uint8_t value);
    void Set(int16_t value);
    void Set(uint16_t value);
    void Set(int32_t value);
    void Set(uint32_t value);
    void Set(int64_t value);
    void Set(uint64_t value);
    // The exact binary value cut to 17 significant digits (16 when its exponent comes out 0 or more); throws
    // "TDWNumericValueError" for NaN and infinity, leaving the value invalid.
    void Set(double value);
    // Cut to 7 significant digits, except that a whole number of up to 16 digits is kept.
    void Set(float value);

    // Decimal text: optional sign, digits with at most one point, optional exponent ('e' and a 16-bit
    // integer); no blanks. At most 72 significant digits. A bad text leaves the value invalid and, with
    // throwOnError, throws "TDWNumericStringError" with the text.
    void Parse(const char* text, std::size_t length, bool throwOnError);
    void Parse(const char* text, bool throwOnError);
    void Parse(const std::string& text, bool throwOnError);
    void Parse(const orvex_wstring& text, bool throwOnError);

    // Plain decimal text showing the representation's scale; throws on an invalid value.
    std::string ToString(bool includeLeadingZero) const;
    // As ToString, but zero at a negative exponent is "0"; length receives the length without the NUL.
    AutoPtr<char[]> ToCharArray(std::size_t& length, bool includeLeadingZero) const;

    // 1 less, 2 equal, 3 greater; exact whatever the exponents. Does not check validity.
    int Compare(const TDWExactNumericType& other) const {
        // Rows of one column share the exponent: values of up to 38 digits then compare as 128-bit
        // integers, without a branch on the outcome; wider ones of one word count by their words.
        __int128 x;
        __int128 y;
        if (Exponent == other.Exponent && Load128(*this, x) && Load128(other, y)) {
            return 2 + (x > y) - (x < y);
        }
        if (Exponent == other.Exponent && WordCount == other.WordCount && WordCount >= 2 &&
            WordCount <= MAX_WORDS) {
            const int top = WordCount - 1;
            if (Words[top] != other.Words[top]) {
                return (Words[top] & 0x8000U) != 0 ? 1 : 3;
            }
            for (int i = top - 1; i >= 0; --i) {
                if (Words[i] != other.Words[i]) {
                    return Words[i] < other.Words[i] ? 1 : 3;
                }
            }
            return 2;
        }
        return CompareValues(other);
    }
    bool operator==(const TDWExactNumericType& other) const { return Compare(other) == 2; }
    bool operator!=(const TDWExactNumericType& other) const { return Compare(other) != 2; }
    bool operator<(const TDWExactNumericType& other) const { return Compare(other) == 1; }
    bool operator<=(const TDWExactNumericType& other) const { return Compare(other) != 3; }
    bool operator>(const TDWExactNumericType& other) const { return Compare(other) == 3; }
    bool operator>=(const TDWExactNumericType& other) const { return Compare(other) != 1; }
    bool operator==(int32_t other) const { return Compare(TDWExactNumericType(other)) == 2; }
    bool operator!=(int32_t other) const { return Compare(TDWExactNumericType(other)) != 2; }
    bool operator<(int32_t other) const { return Compare(TDWExactNumericType(other)) == 1; }
    bool operator<=(int32_t other) const { return Compare(TDWExactNumericType(other)) != 3; }
    bool operator>(int32_t other) const { return Compare(TDWExactNumericType(other)) == 3; }
    bool operator>=(int32_t other) const { return Compare(TDWExactNumericType(other)) != 1; }

    // An invalid result throws "TDWNumericArithmeticError" with the operator's symbol; the in-place
    // forms leave that result in this value.
    TDWExactNumericType operator+(const TDWExactNumericType& other) const {
        TDWExactNumericType result{Uninitialized{}};
        if (Exponent == other.Exponent && AddNarrow(*this, other, false, result)) {
            return result;
        }
        return AddSlow(other);
    }
    TDWExactNumericType operator+(int32_t other) const;
    TDWExactNumericType& operator+=(const TDWExactNumericType& other);
    TDWExactNumericType& operator+=(int32_t other);
    TDWExactNumericType operator-(const TDWExactNumericType& other) const {
        TDWExactNumericType result{Uninitialized{}};
        if (Exponent == other.Exponent && AddNarrow(*this, other, true, result)) {
            return result;
        }
        return SubtractSlow(other);
    }
    TDWExactNumericType& operator-=(const TDWExactNumericType& other);
    TDWExactNumericType operator*(const TDWExactNumericType& other) const;
    TDWExactNumericType& operator*=(const TDWExactNumericType& other);
    TDWExactNumericType& operator*=(int32_t other);
    // Truncated toward zero with at least 18 fractional digits where the dividend can be scaled that far.
    TDWExactNumericType operator/(const TDWExactNumericType& other) const;
    TDWExactNumericType operator/(uint64_t count) const;
    TDWExactNumericType& operator/=(const TDWExactNumericType& other);
    // a - b x trunc(a / b), with the sign of a; never throws. A zero divisor gives an invalid result.
    TDWExactNumericType operator%(const TDWExactNumericType& other) const;
    TDWExactNumericType& operator%=(const TDWExactNumericType& other);

    bool IsValid() const { return Status == 0; }
    // U as one 128-bit integer, for a valid value that fits (every value of up to 38 digits), so that
    // per-value work such as writing text can skip the sixteen-word arithmetic.
    bool GetNarrowUnscaled(__int128& out) const { return Status == 0 && Load128(*this, out); }
    // Throws on an invalid value.
    void Negate();
    // Half away from zero to at most scale fractional digits (a negative scale rounds to tens,
    // hundreds...); never adds digits. Throws on an invalid value.
    void Round(int16_t scale);
    // Exponent -scale by appending zeros or dropping digits toward zero; a value with exponent 0 is
    // left alone.
    void SetScale(int16_t scale);
    // Exponent -scale, dropping digits toward zero or appending zeros.
    void TruncateToScale(int16_t scale);
    // TruncateToScale, then at most precision digits, dropping low digits toward zero.
    void TruncateToPrecisionAndScale(int32_t precision, int16_t scale);
    bool HasFraction() const;
    // Decimal digits, counting the zeros the exponent stands for: 0.00 has 2, 500 (5 x 10^2) has 3.
    int32_t GetPrecision() const;
    // This value at the target's scale (digits cut toward zero: FractionalTrunc; zeros appended) in
    // out, then tested against its precision (NumericValOutOfRange on the value's side). out is
    // written in every outcome. sourcePrecision is the digit bound the caller knows of; defined with
    // the conversions.
    AutoPtr<ConversionResult> FitToPrecisionAndScale(int16_t sourcePrecision, TDWExactNumericType& out,
                                                     const SqlTypeMetadata& target) const;

    // The forms with outOfRange set it instead of throwing when the value does not fit (the number
    // returned then means nothing); the others throw "TDWNumericOutOfRangeError". All throw
    // "TDWNumericArithmeticError" on an invalid value. Fractions are dropped toward zero.
    double GetDouble() const;
    double GetDouble(bool& outOfRange) const;
    float GetSingle() const;
    float GetSingle(bool& outOfRange) const;
    int8_t GetInt8() const;
    int8_t GetInt8(bool& outOfRange) const;
    int16_t GetInt16() const;
    int16_t GetInt16(bool& outOfRange) const;
    int32_t GetInt32() const;
    int32_t GetInt32(bool& outOfRange) const;
    int64_t GetInt64() const;
    int64_t GetInt64(bool& outOfRange) const;
    // The unsigned forms up to 32 bits treat every negative value as out of range, even -0.5.
    uint8_t GetUInt8() const;
    uint8_t GetUInt8(bool& outOfRange) const;
    uint16_t GetUInt16() const;
    uint16_t GetUInt16(bool& outOfRange) const;
    uint32_t GetUInt32() const;
    uint32_t GetUInt32(bool& outOfRange) const;
    uint64_t GetUInt64() const;
    uint64_t GetUInt64(bool& outOfRange) const;

    // ---- Record setters -----------------------------------------------------------------------
    void SetZero(int16_t exponent);
    void SetInteger(int16_t exponent, int32_t value);
    void SetInteger(int16_t exponent, uint32_t value);
    void SetInteger(int16_t exponent, int64_t value);
    void SetInteger(int16_t exponent, uint64_t value);
    // Status 1, exponent 0, zero words: the form every result takes that cannot be held.
    void SetInvalid();

    // ---- Canonical form and sign -------------------------------------------------------------
    void Normalize();
    // 1 negative, 2 zero, 3 positive.
    int GetSign() const;
    // Significant bits of a non-negative U; 0 for zero.
    uint32_t GetBitLength() const;
    // -2^240 has no positive counterpart and becomes invalid.
    TDWExactNumericType& NegateUnchecked();

    // ---- Comparison and alignment ------------------------------------------------------------
    // 1, 2 or 3 for this < other, equal, greater; neither operand changes.
    int CompareValues(const TDWExactNumericType& other) const;
    // Brings this and other to one exponent; may drop low digits of the operand with the smaller
    // exponent when scaling the other up would need more than 16 words.
    void Align(TDWExactNumericType& other);
    // x has the larger exponent, by d.
    static void AlignWithLoss(TDWExactNumericType& x, TDWExactNumericType& y, int32_t d);

    // ---- Arithmetic ---------------------------------------------------------------------------
    void AddInPlace(const TDWExactNumericType& other);
    void SubtractInPlace(const TDWExactNumericType& other);
    // A product that outgrows the words loses its lowest digits, raising the exponent.
    void MultiplyInPlace(const TDWExactNumericType& other);
    // Truncates toward zero; scales the dividend up first so that the quotient reaches minExponent
    // where the words allow.
    void DivideInPlace(const TDWExactNumericType& divisor, int32_t minExponent);
    // As operator/, with the quotient carried to at least scale fractional digits (18 when scale is
    // smaller), where the dividend can be scaled that far.
    TDWExactNumericType Divide(const TDWExactNumericType& divisor, int16_t scale) const;
    // For non-negative values: quotient := trunc(this / divisor) with this record's exponent, and this
    // record keeps the remainder.
    void DivideBinary(const TDWExactNumericType& divisor, TDWExactNumericType& quotient);

    // ---- Small-number operations ----------------------------------------------------------------
    void MultiplyBySmall(uint16_t multiplier);
    // For a non-negative U.
    void AddSmall(uint16_t addend);
    // Divides the magnitude toward zero and returns the remainder of the magnitude; divisor must not be 0.
    uint16_t DivideBySmall(uint16_t divisor);
    void ShiftLeftBits(uint32_t bits);
    // For a non-negative U.
    void ShiftRightBits(uint32_t bits);

    // ---- Powers of ten ------------------------------------------------------------------------
    // Keeps the value: U x 10^digits, exponent lowered by digits.
    void IncreaseScale(uint16_t digits);
    // Drops digits toward zero, exponent raised by digits.
    void DecreaseScale(uint16_t digits);
    void Rescale(int32_t targetExponent);
    // Rescales, then keeps only the lowest maxDigits digits, setting Status when any were cut off.
    void FitToDigits(uint16_t maxDigits, int32_t targetExponent);
    // Half away from zero; a value already at or above the target exponent is left alone.
    void RoundToExponent(int32_t targetExponent);

    // ---- Decimal digits ---------------------------------------------------------------------------
    // digits: count characters '0'..'9' (at most 72 significant ones).
    void BuildFromDigits(uint32_t count, int16_t exponent, const char* digits);
    // Fills buffer[0, length) from the right with the digits of |U| and, for a positive exponent, that
    // many trailing zeros; '0' fills the rest. firstDigit receives the index of the most significant
    // digit. Needs |Exponent| + 80 characters to hold any value. Returns true for a valid value.
    bool WriteUnscaledDigits(uint32_t length, char* buffer, uint32_t& firstDigit) const;

    // ---- Integers ------------------------------------------------------------------------------------
    // True and the value truncated toward zero to exponent 0 when it fits.
    bool ExtractInt32(int32_t& out) const;
    bool ExtractInt64(int64_t& out) const;
    bool ExtractUInt32(uint32_t& out) const;
    bool ExtractUInt64(uint64_t& out) const;

    // ---- Binary floating point -------------------------------------------------------------------
    void ComputeDouble(double& out) const;
    void ComputeFloat(float& out) const;
    // False, and the invalid form, for NaN and infinity.
    bool SetFromDoubleBits(double value);
    bool SetFromFloatBits(float value);
    // U x 2^exponent for a non-negative U, as a decimal value.
    void ScaleByPowerOfTwo(int16_t exponent);

private:
    // Sum or difference of two values at one exponent that fit 128 bits (every value of up to 38
    // digits), written to out; false, and out untouched, when an operand is invalid or the operands or
    // the result do not fit.
    // Inline because sums of a column's values are the engine's most frequent exact arithmetic.
    static bool AddNarrow(const TDWExactNumericType& a, const TDWExactNumericType& b, bool subtract,
                          TDWExactNumericType& out) {
        __int128 x;
        __int128 y;
        __int128 r;
        if ((a.Status | b.Status) != 0 || !Load128(a, x) || !Load128(b, y) ||
            (subtract ? __builtin_sub_overflow(x, y, &r) : __builtin_add_overflow(x, y, &r))) {
            return false;
        }
        out.Status = 0;
        out.Exponent = a.Exponent;
        Store128(out, r);
        return true;
    }

    // For results that are written whole before anyone reads them.
    struct Uninitialized {};
    explicit TDWExactNumericType(Uninitialized) {}

    // Up to 8 words, or 9 when the ninth is a sign word only because the eighth's top bit is a
    // magnitude bit of the other sign.
    static bool Load128(const TDWExactNumericType& v, __int128& out) {
        const unsigned count = v.WordCount;
        if (count < 2 || count > 9) {
            return false;
        }
        uint64_t low;
        uint64_t high;
        std::memcpy(&low, v.Words, sizeof low);
        std::memcpy(&high, v.Words + 4, sizeof high);
        if (count == 9) {
            // The ninth word is the sign word; the eighth's top bit must already carry the sign.
            if (static_cast<int16_t>(v.Words[8]) >> 15 != static_cast<int64_t>(high) >> 63) {
                return false;
            }
        } else {
            const uint64_t sign =
                static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(v.Words[count - 1])) >> 63);
            const unsigned bits = 16 * count;
            const uint64_t keepLow = bits >= 64 ? ~0ULL : (1ULL << bits) - 1;
            const uint64_t keepHigh = bits <= 64 ? 0 : (bits >= 128 ? ~0ULL : (1ULL << (bits - 64)) - 1);
            low = (low & keepLow) | (sign & ~keepLow);
            high = (high & keepHigh) | (sign & ~keepHigh);
        }
        out = static_cast<__int128>((static_cast<unsigned __int128>(high) << 64) | low);
        return true;
    }

    static void Store128(TDWExactNumericType& v, __int128 value) {
        const uint64_t low = static_cast<uint64_t>(value);
        const uint64_t high = static_cast<uint64_t>(static_cast<unsigned __int128>(value) >> 64);
        const uint64_t sign = static_cast<uint64_t>(static_cast<int64_t>(high) >> 63);
        std::memcpy(v.Words, &low, sizeof low);
        std::memcpy(v.Words + 4, &high, sizeof high);
        std::memcpy(v.Words + 8, &sign, sizeof sign);
        std::memcpy(v.Words + 12, &sign, sizeof sign);
        // Significant bits below the sign, then words: the top word holding one, plus the sign word.
        const uint64_t highBits = high ^ sign;
        const uint64_t lowBits = low ^ sign;
        const int bits = highBits != 0 ? 128 - __builtin_clzll(highBits) : 64 - __builtin_clzll(lowBits | 1);
        v.WordCount = static_cast<uint16_t>((bits - 1) / 16 + 2);
    }

    // Writes out only when it succeeds; valid operands only.
    static bool MultiplyNarrow(const TDWExactNumericType& a, const TDWExactNumericType& b,
                               TDWExactNumericType& out);
    TDWExactNumericType AddSlow(const TDWExactNumericType& other) const;
    TDWExactNumericType SubtractSlow(const TDWExactNumericType& other) const;
    // DivideInPlace's path through eight limbs: false, with nothing changed, when the scaled dividend
    // or the quotient would not fit.
    bool DivideExact(const TDWExactNumericType& divisor, int32_t minExponent);
    bool ParseText(const char* text, std::size_t length);
    // The one-pass reader of plain text (not empty); false, with nothing written, for any text it
    // leaves to ParseText.
    bool ParsePlainText(const char* text, std::size_t length);
    // Cuts a value just converted from binary to the significant digits that type carries.
    void CutToSignificantDigits(bool fromFloat);
};

TDWExactNumericType operator*(int32_t left, const TDWExactNumericType& right);

}  // namespace Orvex::Support
