// Sets the process-wide encodings that character conversions read for one test and restores them, and
// spells text as the bytes of an encoding.
#pragma once

#include <string>

#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Metadata records the encodings in force when it is made: make cells and buffers inside the scope.
class EncodingScope {
public:
    EncodingScope(EncodingType in_databaseChar, EncodingType in_databaseWChar, EncodingType in_driverManager)
        : m_databaseChar(orvex_wstring::GetDatabaseCharEncoding()),
          m_databaseWChar(orvex_wstring::GetDatabaseWCharEncoding()),
          m_driverManager(orvex_wstring::GetDriverManagerEncoding()) {
        orvex_wstring::SetDatabaseCharEncoding(in_databaseChar);
        orvex_wstring::SetDatabaseWCharEncoding(in_databaseWChar);
        orvex_wstring::SetDriverManagerEncoding(in_driverManager);
    }
    ~EncodingScope() {
        orvex_wstring::SetDatabaseCharEncoding(m_databaseChar);
        orvex_wstring::SetDatabaseWCharEncoding(m_databaseWChar);
        orvex_wstring::SetDriverManagerEncoding(m_driverManager);
    }
    EncodingScope(const EncodingScope&) = delete;
    EncodingScope& operator=(const EncodingScope&) = delete;

private:
    EncodingType m_databaseChar;
    EncodingType m_databaseWChar;
    EncodingType m_driverManager;
};

inline std::string Utf16LeBytes(const std::u16string& in_text) {
    std::string bytes;
    for (char16_t unit : in_text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

inline std::string Utf16BeBytes(const std::u16string& in_text) {
    std::string bytes;
    for (char16_t unit : in_text) {
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

}  // namespace Orvex::Support
