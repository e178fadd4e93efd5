// OrvexWStringHelper: writes a string into an application's output buffer with the ODBC truncation rules.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class ICodePageConverter;
class IWarningListener;
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class OrvexWStringHelper {
public:
    // Writes text through converter, NUL-terminated and cut on a character boundary, into buffer of
    // bufferLength code units (inCharacters) or bytes. A null buffer is left alone whatever the length.
    // Any negative length, SQL_NTS included, throws InvalidArgumentException: an output buffer has no
    // terminator to measure, so no size could be trusted. A cut posts 01004 on diagnostics when given;
    // truncated, when given, always says whether the text was cut.
    static void CopyToBuffer(Support::ICodePageConverter& converter, const Support::orvex_wstring& text,
                             bool inCharacters, void* buffer, int32_t bufferLength,
                             Support::IWarningListener* diagnostics, bool* truncated);
};

}  // namespace Orvex::ODBC
