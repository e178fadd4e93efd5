#include "ODBC/CopyStringToOutputBuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ODBC/ODBCInternalException.h"
#include "ODBC/OrvexWStringHelper.h"
#include "Support/ErrorException.h"
#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC {
namespace {

constexpr Support::DiagState kInvalidStringOrBufferLength = static_cast<Support::DiagState>(83);  // HY090

Support::ICodePageConverter& GetDriverManagerConverter() {
    if (Support::s_platform == nullptr) {
        throw ODBCInternalException(u"PlatformNotInitialized");
    }
    return Support::s_platform->GetDefaultEncodingConverter();
}

template <class Length>
Length CopyAndMeasure(const Support::orvex_wstring& text, bool inCharacters, SQLPOINTER buffer,
                      Length bufferLength, Length* lengthPtr, Support::IWarningListener* diagnostics,
                      bool* truncated) {
    if (buffer != nullptr && bufferLength < 0) {
        throw Support::ErrorException(kInvalidStringOrBufferLength, Support::ODBC_COMPONENT_ID,
                                      u"InvalidStrOrBuffLen");
    }
    Support::ICodePageConverter& converter = GetDriverManagerConverter();
    OrvexWStringHelper::CopyToBuffer(converter, text, inCharacters, buffer, bufferLength, diagnostics,
                                     truncated);
    const int64_t whole = converter.GetConvertedLength(text, !inCharacters);
    const Length length = static_cast<Length>(std::min<int64_t>(whole, std::numeric_limits<Length>::max()));
    if (lengthPtr != nullptr) {
        *lengthPtr = length;
    }
    return length;
}

}  // namespace

void CopyStringToOutputBuffer(const Support::orvex_wstring& text, bool inCharacters, SQLPOINTER buffer,
                              SQLSMALLINT bufferLength, SQLSMALLINT* lengthPtr,
                              Support::IWarningListener* diagnostics, bool* truncated) {
    CopyAndMeasure<SQLSMALLINT>(text, inCharacters, buffer, bufferLength, lengthPtr, diagnostics, truncated);
}

SQLINTEGER CopyStringToOutputBuffer(const Support::orvex_wstring& text, bool inCharacters, SQLPOINTER buffer,
                                    SQLINTEGER bufferLength, SQLINTEGER* lengthPtr,
                                    Support::IWarningListener* diagnostics, bool* truncated) {
    return CopyAndMeasure<SQLINTEGER>(text, inCharacters, buffer, bufferLength, lengthPtr, diagnostics,
                                      truncated);
}

}  // namespace Orvex::ODBC
