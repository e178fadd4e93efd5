#include "Support/Variant.h"

#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

Variant::Variant(const orvex_wstring& value) : m_value(value), m_type(VARIANT_WSTRING) {}
Variant::Variant(const std::string& value) : m_value(value), m_type(VARIANT_STRING) {}
Variant::Variant(const char* value) : m_value(value), m_type(VARIANT_STRING) {}
Variant::Variant(uint16_t value)
    : m_value(NumberConverter::ConvertUInt16ToWString(value)), m_type(VARIANT_UINT16) {}
Variant::Variant(uint32_t value)
    : m_value(NumberConverter::ConvertUInt32ToWString(value)), m_type(VARIANT_UINT32) {}
Variant::Variant(uint64_t value)
    : m_value(NumberConverter::ConvertUInt64ToWString(value)), m_type(VARIANT_UINT64) {}
Variant::Variant(int16_t value)
    : m_value(NumberConverter::ConvertInt16ToWString(value)), m_type(VARIANT_INT16) {}
Variant::Variant(int32_t value)
    : m_value(NumberConverter::ConvertInt32ToWString(value)), m_type(VARIANT_INT32) {}
Variant::Variant(int64_t value)
    : m_value(NumberConverter::ConvertInt64ToWString(value)), m_type(VARIANT_INT64) {}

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

// The UTF-8 scanners read every character of the text, so a NUL or anything after the digits is an
// error rather than the end of the number, and the ANSI encoding plays no part.
uint16_t Variant::GetUInt16Value() const {
    return NumberConverter::ConvertUTF8WStringToUInt16(m_value, true);
}
uint32_t Variant::GetUInt32Value() const {
    return NumberConverter::ConvertUTF8WStringToUInt32(m_value, true);
}
uint64_t Variant::GetUInt64Value() const {
    return NumberConverter::ConvertUTF8WStringToUInt64(m_value, true);
}
int16_t Variant::GetInt16Value() const {
    return NumberConverter::ConvertUTF8WStringToInt16(m_value, true);
}
int32_t Variant::GetInt32Value() const {
    return NumberConverter::ConvertUTF8WStringToInt32(m_value, true);
}
int64_t Variant::GetInt64Value() const {
    return NumberConverter::ConvertUTF8WStringToInt64(m_value, true);
}

}  // namespace Orvex::Support
