// TypeMetadata: the part that SQL and C type descriptions share: type index, radix, size, encoding
// and category flags.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

class TypeMetadata {
public:
    virtual ~TypeMetadata();

    // Throws when the description cannot describe a value (a negative precision, for example).
    virtual void Validate() const = 0;

    TDWType GetTDWType() const { return m_tdwType; }
    // 10 for exact numerics, 2 for approximate ones, 0 for everything else, integers included.
    int32_t GetRadix() const { return m_radix; }
    // Bytes of one value.
    uint64_t GetOctetLength() const { return m_octetLength; }
    // Of character data of this type; -1 until a factory sets it.
    EncodingType GetEncoding() const { return m_encoding; }

    bool IsApproximateNumeric() const { return m_isApproximateNumeric; }
    bool IsBinary() const { return m_isBinary; }
    // Narrow character only; see IsWideCharacter.
    bool IsCharacter() const { return m_isCharacter; }
    bool IsDatetime() const { return m_isDatetime; }
    bool IsExactNumeric() const { return m_isExactNumeric; }
    bool IsInteger() const { return m_isInteger; }
    bool IsInterval() const { return m_isInterval; }
    bool IsLong() const { return m_isLong; }
    // TIME and TIMESTAMP: the types with fractional seconds among the datetimes.
    bool HasSecondsPrecision() const { return m_hasSecondsPrecision; }
    bool IsWideCharacter() const { return m_isWideCharacter; }

    void SetTDWType(TDWType in_type) { m_tdwType = in_type; }
    void SetRadix(int32_t in_radix) { m_radix = in_radix; }
    void SetApproximateNumeric(bool in_flag) { m_isApproximateNumeric = in_flag; }
    void SetBinary(bool in_flag) { m_isBinary = in_flag; }
    void SetCharacter(bool in_flag) { m_isCharacter = in_flag; }
    void SetDatetime(bool in_flag) { m_isDatetime = in_flag; }
    void SetExactNumeric(bool in_flag) { m_isExactNumeric = in_flag; }
    void SetInteger(bool in_flag) { m_isInteger = in_flag; }
    void SetInterval(bool in_flag) { m_isInterval = in_flag; }
    void SetLong(bool in_flag) { m_isLong = in_flag; }
    void SetSecondsPrecision(bool in_flag) { m_hasSecondsPrecision = in_flag; }
    void SetWideCharacter(bool in_flag) { m_isWideCharacter = in_flag; }
    void ClearCategoryFlags();

protected:
    TypeMetadata();
    TypeMetadata(const TypeMetadata&) = default;
    TypeMetadata& operator=(const TypeMetadata&) = default;

    void SetOctetLength(uint64_t in_length) { m_octetLength = in_length; }
    void SetEncoding(EncodingType in_encoding) { m_encoding = in_encoding; }

private:
    TDWType m_tdwType = TDW_SQL_NOTYPE;
    int32_t m_radix = 0;
    uint64_t m_octetLength = 0;
    EncodingType m_encoding = ENC_DETECT;
    bool m_isApproximateNumeric = false;
    bool m_isBinary = false;
    bool m_isCharacter = false;
    bool m_isDatetime = false;
    bool m_isExactNumeric = false;
    bool m_isInteger = false;
    bool m_isInterval = false;
    bool m_isLong = false;
    bool m_hasSecondsPrecision = false;
    bool m_isWideCharacter = false;
};

}  // namespace Orvex::Support
