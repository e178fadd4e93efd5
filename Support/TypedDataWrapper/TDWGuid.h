// TDWGuid: a SQL GUID value, with a flag for whether it holds one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TDWGuid {
public:
    static constexpr size_t kTextLength = 36;

    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    // False for the default value and after a failed parse; copies keep it, so a GUID that failed
    // to parse stays without a value wherever it is copied to.
    bool HasValue = false;

    TDWGuid() = default;
    TDWGuid(const TDWGuid&) = default;
    TDWGuid& operator=(const TDWGuid&) = default;

    // Holds a value.
    TDWGuid(uint32_t in_data1, uint16_t in_data2, uint16_t in_data3, const uint8_t (&in_data4)[8]);

    // Parse the text; the wide form reads it in the application's encoding.
    TDWGuid(const char* in_text, bool in_throwOnError);
    TDWGuid(const char* in_text, size_t in_length, bool in_throwOnError);
    TDWGuid(const std::string& in_text, bool in_throwOnError);
    TDWGuid(const orvex_wstring& in_text, bool in_throwOnError);

    // Reads 'XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX' in hexadecimal of either case, optionally in braces
    // and surrounded by spaces. A bad text throws SupportException "InvalidGuidValue" with
    // in_throwOnError; without it HasValue becomes false. The wide form reads UTF-8.
    void Parse(const char* in_text, size_t in_length, bool in_throwOnError);
    void Parse(const char* in_text, bool in_throwOnError);
    void Parse(const std::string& in_text, bool in_throwOnError);
    void Parse(const orvex_wstring& in_text, bool in_throwOnError);

    // Writes the 36 upper-case characters, and a NUL after them with in_addNul; out_buffer must hold
    // 36 or 37 bytes. HasValue is not consulted.
    void ToCharArray(char* out_buffer, bool in_addNul) const;
    // A new NUL-terminated text; out_length receives 36.
    AutoPtr<char[]> ToCharArray(size_t& out_length) const;
    // The NUL-terminated text into a buffer of in_bufferLength bytes, which must be at least 37
    // (InvalidArgumentException otherwise, nothing written); out_length receives 36.
    void ToCharArray(char* out_buffer, size_t in_bufferLength, size_t& out_length) const;
    std::string ToString() const;

    // Equal bytes and equal HasValue.
    bool operator==(const TDWGuid& in_other) const;
    bool operator!=(const TDWGuid& in_other) const;
    // The orders compare the bytes only; <= and >= also need ==, so two GUIDs with equal bytes but
    // different flags are in no relation at all.
    bool operator<(const TDWGuid& in_other) const;
    bool operator<=(const TDWGuid& in_other) const;
    bool operator>(const TDWGuid& in_other) const;
    bool operator>=(const TDWGuid& in_other) const;

private:
    int CompareBytes(const TDWGuid& in_other) const;
};

}  // namespace Orvex::Support
