// Variant: one setting value, held as its text plus a tag recording how it was given.
#pragma once

#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

enum VariantType : int32_t {
    VARIANT_WSTRING = 0,
    VARIANT_STRING = 1,
    VARIANT_UINT16 = 2,
    VARIANT_UINT32 = 3,
    VARIANT_UINT64 = 4,
    VARIANT_INT16 = 5,
    VARIANT_INT32 = 6,
    VARIANT_INT64 = 7,
    VARIANT_NULL = 8,
};

// Numbers are kept as their decimal text, so every getter works on any tag and two variants are
// equal when their texts are, however they were made.
class Variant {
public:
    // Null, with a NULL text.
    Variant() = default;
    Variant(const orvex_wstring& value);
    // Narrow text is in the ANSI CHAR encoding.
    Variant(const std::string& value);
    Variant(const char* value);
    Variant(uint16_t value);
    Variant(uint32_t value);
    Variant(uint64_t value);
    Variant(int16_t value);
    Variant(int32_t value);
    Variant(int64_t value);

    Variant& operator=(const orvex_wstring& value);
    Variant& operator=(const std::string& value);
    Variant& operator=(const char* value);
    Variant& operator=(uint16_t value);
    Variant& operator=(uint32_t value);
    Variant& operator=(uint64_t value);
    Variant& operator=(int16_t value);
    Variant& operator=(int32_t value);
    Variant& operator=(int64_t value);

    VariantType GetType() const { return m_type; }
    const orvex_wstring& GetWStringValue() const { return m_value; }
    // UTF-8, whatever the ANSI encoding; NULL gives the empty string.
    std::string GetStringValue() const;

    // The whole text must be a decimal number of the width: anything else throws
    // NumberConversionInvalidDataException or NumberConversionOutOfRangeException.
    uint16_t GetUInt16Value() const;
    uint32_t GetUInt32Value() const;
    uint64_t GetUInt64Value() const;
    int16_t GetInt16Value() const;
    int32_t GetInt32Value() const;
    int64_t GetInt64Value() const;

    // The texts only; NULL equals only NULL and sorts first.
    bool operator==(const Variant& other) const { return m_value == other.m_value; }
    bool operator!=(const Variant& other) const { return !(m_value == other.m_value); }
    bool operator<(const Variant& other) const { return m_value < other.m_value; }

private:
    orvex_wstring m_value;
    VariantType m_type = VARIANT_NULL;
};

}  // namespace Orvex::Support
