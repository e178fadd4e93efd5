#include "ODBC/CInterface/AnsiConversion.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "Support/DiagState.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kAnsiConversionInvalidStringOrBufferLength =
    static_cast<Support::DiagState>(83);  // HY090
Support::ICodePageConverter& WideConverter() {
    return Support::s_platform->GetDefaultEncodingConverter();
}

int64_t CodeUnitBytes() {
    return Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::GetDriverManagerEncoding());
}

int64_t UnitsPerCharacter() {
    return Support::EncodingInfo::GetMaxCodeUnitsPerChar(Support::orvex_wstring::GetDriverManagerEncoding());
}

int64_t NarrowLength(const char* text, int64_t length) {
    if (length == SQL_NTS) {
        return static_cast<int64_t>(std::strlen(text));
    }
    if (length < 0) {
        ThrowInvalidStringOrBufferLength();
    }
    return length;
}

}  // namespace

void ThrowInvalidStringOrBufferLength() {
    throw Support::ErrorException(kAnsiConversionInvalidStringOrBufferLength, 1,
                                  Support::orvex_wstring(u"InvalidStrOrBuffLen"));
}

void ThrowInputTooLong(const Support::orvex_wstring& key) {
    throw Support::ErrorException(kAnsiConversionInvalidStringOrBufferLength, 1,
                                  Support::orvex_wstring(u"InputTooLong"), {key});
}

Support::orvex_wstring LongestConnectionKey(const SQLWCHAR* text, int64_t length) {
    std::u16string longest;
    int64_t longestValue = -1;
    int64_t i = 0;
    while (i < length) {
        const int64_t keyStart = i;
        while (i < length && text[i] != u'=' && text[i] != u';') {
            ++i;
        }
        const int64_t keyEnd = i;
        const int64_t valueStart = i < length && text[i] == u'=' ? ++i : i;
        const bool braced = i < length && text[i] == u'{';
        while (i < length && (braced ? text[i] != u'}' : text[i] != u';')) {
            ++i;
        }
        if (i - valueStart > longestValue) {
            longestValue = i - valueStart;
            longest.assign(text + keyStart, text + keyEnd);
        }
        while (i < length && text[i] != u';') {
            ++i;
        }
        ++i;
    }
    return Support::orvex_wstring(longest);
}

int32_t ConvertInputStringToUnicode(const char* text, int64_t length, void* buffer, int32_t capacity,
                                    bool inBytes, bool& truncated) {
    truncated = false;
    if (text == nullptr) {
        return 0;
    }
    const int64_t bytes = NarrowLength(text, length);
    if (bytes > std::numeric_limits<int32_t>::max()) {
        ThrowInvalidStringOrBufferLength();
    }
    const Support::orvex_wstring wide(text, static_cast<int32_t>(bytes));
    return WideConverter().ConvertToBuffer(wide, buffer, capacity, inBytes, truncated);
}

void ConvertUnicodeToOutputString(const void* wide, char* buffer, int64_t capacity, int64_t& fullLength,
                                  bool& truncated) {
    truncated = false;
    if (buffer == nullptr) {
        return;
    }
    Support::orvex_wstring text;
    WideConverter().ConvertFromBuffer(wide, SQL_NTS, false, text);
    const std::string bytes = text.GetAsEncodedString(Support::orvex_wstring::GetAnsiEncoding());
    fullLength = static_cast<int64_t>(bytes.size());
    if (capacity <= 0) {
        truncated = !bytes.empty();
        return;
    }
    const int64_t copied = std::min<int64_t>(fullLength, capacity - 1);
    std::memcpy(buffer, bytes.data(), static_cast<size_t>(copied));
    buffer[copied] = '\0';
    truncated = copied < fullLength;
}

Support::orvex_wstring NarrowCatalogArgument(const SQLCHAR* name, SQLSMALLINT length) {
    Support::orvex_wstring text;
    if (name != nullptr) {
        const char* bytes = reinterpret_cast<const char*>(name);
        WideConverter().ConvertFromNarrow(bytes, static_cast<int32_t>(NarrowLength(bytes, length)), text);
    }
    return text;
}

NarrowInput::NarrowInput(const char* text, int64_t length, bool inBytes)
    : m_length(length), m_isNull(text == nullptr) {
    if (m_isNull) {
        return;
    }
    // Sized for the worst case instead of measuring first: (n + 1) characters of the wide encoding.
    const int64_t characters = NarrowLength(text, length) + 1;
    const int64_t units = characters * UnitsPerCharacter();
    if (units > std::numeric_limits<int32_t>::max() / 4) {
        ThrowInvalidStringOrBufferLength();
    }
    m_buffer.assign(static_cast<size_t>(units * CodeUnitBytes() / static_cast<int64_t>(sizeof(SQLWCHAR)) + 1),
                    0);
    const int32_t capacity = static_cast<int32_t>(inBytes ? units * CodeUnitBytes() : units);
    bool truncated = false;
    m_length = ConvertInputStringToUnicode(text, length, m_buffer.data(), capacity, inBytes, truncated);
    if (truncated) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, 1,
                                      Support::orvex_wstring(u"InputStringToUnicodeConvErr"));
    }
}

NarrowOutput::NarrowOutput(char* buffer, int64_t bufferLength, bool inBytes, int64_t widestLength)
    : m_appBuffer(buffer), m_appLength(bufferLength), m_inBytes(inBytes), m_wideLength(bufferLength) {
    if (buffer == nullptr) {
        return;
    }
    if (bufferLength < 0) {
        ThrowInvalidStringOrBufferLength();
    }
    const int64_t unitBytes = CodeUnitBytes();
    // A byte count the method takes still has to end on a whole code unit.
    const int64_t widestBytes = inBytes ? widestLength / unitBytes * unitBytes : widestLength * unitBytes;
    const int64_t wideBytes = std::min(bufferLength * unitBytes * UnitsPerCharacter(), widestBytes);
    m_wideLength = inBytes ? wideBytes : wideBytes / unitBytes;
    // One more unit than the wide method may use keeps even a zero-length wide buffer addressable.
    m_buffer.reset(new SQLWCHAR[static_cast<size_t>(wideBytes / static_cast<int64_t>(sizeof(SQLWCHAR)) + 1)]);
    m_buffer[0] = 0;
}

bool NarrowOutput::Finish(int64_t& reportedLength) {
    const int64_t characters = m_inBytes ? reportedLength / CodeUnitBytes() : reportedLength;
    reportedLength = characters;
    if (m_appBuffer == nullptr) {
        return false;
    }
    int64_t narrowLength = 0;
    bool truncated = false;
    ConvertUnicodeToOutputString(m_buffer.get(), m_appBuffer, m_appLength, narrowLength, truncated);
    reportedLength = std::max(characters, narrowLength);
    return truncated;
}

}  // namespace Orvex::ODBC
