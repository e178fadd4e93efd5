#include "Support/Variant.h"

#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

Variant::Variant(const orvex_wstring& value) : m_value(value), m_type(VARIANT_WSTRING) {}
Variant::Variant(const std::string& value) : m_value(value), m_type(VARIANT_STRING) {}
Variant::Variant(const char* value) : m_value(value), m_type(VARIANT_STRING) {}
Variant::Variant(uint16_t value)
    : m_value(NumberConverter::ConvertUInt16ToString(value)), m_type(VARIANT_UINT16) {}
Variant::Variant(uint32_t value)
    : m_value(NumberConverter::ConvertUInt32ToString(value)), m_type(VARIANT_UINT32) {}
Variant::Variant(uint64_t value)
    : m_value(NumberConverter::ConvertUInt64ToString(value)), m_type(VARIANT_UINT64) {}
Variant::Variant(int16_t value)
    : m_value(NumberConverter::ConvertInt16ToString(value)), m_type(VARIANT_INT16) {}
Variant::Variant(int32_t value)
    : m_value(NumberConverter::ConvertInt32ToString(value)), m_type(VARIANT_INT32) {}
Variant::Variant(int64_t value)
    : m_value(NumberConverter::ConvertInt64ToString(value)), m_type(VARIANT_INT64) {}

// Each assignment builds the new value first, so a failure leaves the old one whole.
Variant& Variant::operator=(const orvex_wstring& value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(const std::string& value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(const char* value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(uint16_t value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(uint32_t value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(uint64_t value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(int16_t value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(int32_t value) {
    return *this = Variant(value);
}
Variant& Variant::operator=(int64_t value) {
    return *this = Variant(value);
}

std::string Variant::GetStringValue() const {
    return m_value.GetAsEncodedString(ENC_UTF8);
}

// The counted scanners read every character of the UTF-8 text, so a NUL or anything after the digits
// is an error rather than the end of the number, and the ANSI encoding plays no part.
uint16_t Variant::GetUInt16Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToUInt16(text.data(), text.size(), true);
}
uint32_t Variant::GetUInt32Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToUInt32(text.data(), text.size(), true);
}
uint64_t Variant::GetUInt64Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToUInt64(text.data(), text.size(), true);
}
int16_t Variant::GetInt16Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToInt16(text.data(), text.size(), true);
}
int32_t Variant::GetInt32Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToInt32(text.data(), text.size(), true);
}
int64_t Variant::GetInt64Value() const {
    const std::string text = GetStringValue();
    return NumberConverter::ConvertCharsWithLengthToInt64(text.data(), text.size(), true);
}

}  // namespace Orvex::Support
