// TDWGuid: GUID text in both directions and order.
#include "Support/TypedDataWrapper/TDWGuid.h"

#include <cstring>
#include <vector>

#include "Support/InvalidArgumentException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// Positions of the hyphens in the 36-character form.
constexpr size_t kHyphens[] = {8, 13, 18, 23};

int HexValue(char in_c) {
    if (in_c >= '0' && in_c <= '9') {
        return in_c - '0';
    }
    if (in_c >= 'a' && in_c <= 'f') {
        return in_c - 'a' + 10;
    }
    if (in_c >= 'A' && in_c <= 'F') {
        return in_c - 'A' + 10;
    }
    return -1;
}

// Reads in_digits hexadecimal digits, most significant first.
bool ReadHex(const char* in_text, size_t in_digits, uint32_t& out_value) {
    uint32_t value = 0;
    for (size_t i = 0; i < in_digits; ++i) {
        const int digit = HexValue(in_text[i]);
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    out_value = value;
    return true;
}

char* WriteHex(char* out_text, uint32_t in_value, size_t in_digits) {
    for (size_t i = in_digits; i > 0; --i) {
        out_text[i - 1] = kHexDigits[in_value & 0xF];
        in_value >>= 4;
    }
    return out_text + in_digits;
}

}  // namespace

TDWGuid::TDWGuid(uint32_t in_data1, uint16_t in_data2, uint16_t in_data3, const uint8_t (&in_data4)[8])
    : Data1(in_data1), Data2(in_data2), Data3(in_data3), HasValue(true) {
    std::memcpy(Data4, in_data4, sizeof(Data4));
}

TDWGuid::TDWGuid(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWGuid::TDWGuid(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWGuid::TDWGuid(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWGuid::TDWGuid(const orvex_wstring& in_text, bool in_throwOnError) {
    if (in_text.IsNull()) {
        Parse(nullptr, 0, in_throwOnError);
    } else {
        Parse(in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), in_throwOnError);
    }
}

void TDWGuid::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    size_t begin = 0;
    size_t end = in_text ? in_length : 0;
    while (begin < end && in_text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && in_text[end - 1] == ' ') {
        --end;
    }
    auto fail = [&] {
        HasValue = false;
        if (in_throwOnError) {
            const orvex_wstring param =
                in_text ? orvex_wstring(std::string(in_text + begin, end - begin)) : orvex_wstring();
            throw SupportException(SupportError(SE_INVALID_GUID_VALUE), std::vector<orvex_wstring>{param});
        }
    };
    if (!in_text || begin == end) {
        return fail();
    }
    const char* text = in_text + begin;
    size_t length = end - begin;
    if (text[0] == '{') {
        if (length < 2 || text[length - 1] != '}') {
            return fail();
        }
        ++text;
        length -= 2;
    }
    if (length != kTextLength) {
        return fail();
    }
    for (size_t hyphen : kHyphens) {
        if (text[hyphen] != '-') {
            return fail();
        }
    }
    uint32_t data1 = 0;
    uint32_t data2 = 0;
    uint32_t data3 = 0;
    if (!ReadHex(text, 8, data1) || !ReadHex(text + 9, 4, data2) || !ReadHex(text + 14, 4, data3)) {
        return fail();
    }
    // Bytes of Data4 as they are written: two before the last hyphen, six after it.
    constexpr size_t kByteOffsets[] = {19, 21, 24, 26, 28, 30, 32, 34};
    uint8_t data4[8];
    for (size_t i = 0; i < 8; ++i) {
        uint32_t byte = 0;
        if (!ReadHex(text + kByteOffsets[i], 2, byte)) {
            return fail();
        }
        data4[i] = static_cast<uint8_t>(byte);
    }
    Data1 = data1;
    Data2 = static_cast<uint16_t>(data2);
    Data3 = static_cast<uint16_t>(data3);
    std::memcpy(Data4, data4, sizeof(Data4));
    HasValue = true;
}

void TDWGuid::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError);
}

void TDWGuid::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWGuid::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    if (in_text.IsNull()) {
        return Parse(nullptr, 0, in_throwOnError);
    }
    Parse(in_text.GetAsEncodedString(ENC_UTF8), in_throwOnError);
}

void TDWGuid::ToCharArray(char* out_buffer, bool in_addNul) const {
    char* p = WriteHex(out_buffer, Data1, 8);
    *p++ = '-';
    p = WriteHex(p, Data2, 4);
    *p++ = '-';
    p = WriteHex(p, Data3, 4);
    *p++ = '-';
    p = WriteHex(p, Data4[0], 2);
    p = WriteHex(p, Data4[1], 2);
    *p++ = '-';
    for (size_t i = 2; i < 8; ++i) {
        p = WriteHex(p, Data4[i], 2);
    }
    if (in_addNul) {
        *p = '\0';
    }
}

AutoPtr<char[]> TDWGuid::ToCharArray(size_t& out_length) const {
    AutoPtr<char[]> text(new char[kTextLength + 1]);
    ToCharArray(text.get(), true);
    out_length = kTextLength;
    return text;
}

void TDWGuid::ToCharArray(char* out_buffer, size_t in_bufferLength, size_t& out_length) const {
    if (!out_buffer || in_bufferLength < kTextLength + 1) {
        throw InvalidArgumentException(
            SupportError(SE_INVALID_ARGUMENT_PARAM),
            std::vector<orvex_wstring>{orvex_wstring("in_bufferLength"),
                                       orvex_wstring("TypedDataWrapper\\TDWGuid"),
                                       NumberConverter::ConvertInt32ToWString(__LINE__)});
    }
    ToCharArray(out_buffer, true);
    out_length = kTextLength;
}

std::string TDWGuid::ToString() const {
    char text[kTextLength];
    ToCharArray(text, false);
    return std::string(text, kTextLength);
}

int TDWGuid::CompareBytes(const TDWGuid& in_other) const {
    if (Data1 != in_other.Data1) {
        return Data1 < in_other.Data1 ? -1 : 1;
    }
    if (Data2 != in_other.Data2) {
        return Data2 < in_other.Data2 ? -1 : 1;
    }
    if (Data3 != in_other.Data3) {
        return Data3 < in_other.Data3 ? -1 : 1;
    }
    return std::memcmp(Data4, in_other.Data4, sizeof(Data4));
}

bool TDWGuid::operator==(const TDWGuid& in_other) const {
    return HasValue == in_other.HasValue && CompareBytes(in_other) == 0;
}

bool TDWGuid::operator!=(const TDWGuid& in_other) const {
    return !(*this == in_other);
}

bool TDWGuid::operator<(const TDWGuid& in_other) const {
    return CompareBytes(in_other) < 0;
}

bool TDWGuid::operator<=(const TDWGuid& in_other) const {
    return *this == in_other || *this < in_other;
}

bool TDWGuid::operator>(const TDWGuid& in_other) const {
    return CompareBytes(in_other) > 0;
}

bool TDWGuid::operator>=(const TDWGuid& in_other) const {
    return *this == in_other || *this > in_other;
}

}  // namespace Orvex::Support
