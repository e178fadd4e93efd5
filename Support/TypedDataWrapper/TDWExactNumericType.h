// TDWExactNumericType: the exact decimal number (U x 10^Exponent) behind every DECIMAL and NUMERIC value.
#pragma once

#include <cstdint>

namespace Orvex::Support {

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
    TDWExactNumericType();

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
    // Operands whose word counts add up to more than 16 first lose low digits, raising the exponent.
    void MultiplyInPlace(const TDWExactNumericType& other);
    // Truncates toward zero; scales the dividend up first so that the quotient reaches minExponent
    // where the words allow.
    void DivideInPlace(const TDWExactNumericType& divisor, int32_t minExponent);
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
};

}  // namespace Orvex::Support
