// CopyStringToOutputBuffer: a string into an application's buffer in the driver manager's encoding,
// with its full length reported.
#pragma once

#include <sqltypes.h>

namespace Orvex::Support {
class IWarningListener;
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

// The copy follows OrvexWStringHelper::CopyToBuffer. lengthPtr, when given, receives the length of the
// whole text, in code units (inCharacters) or bytes, even when the buffer is null or too small; a NULL
// text has length 0. A length that its cell cannot hold is stored as the cell's largest value (the
// text is then cut anyway), never wrapped into a negative indicator. A negative bufferLength with a
// buffer throws ErrorException HY090.
void CopyStringToOutputBuffer(const Support::orvex_wstring& text, bool inCharacters, SQLPOINTER buffer,
                              SQLSMALLINT bufferLength, SQLSMALLINT* lengthPtr,
                              Support::IWarningListener* diagnostics, bool* truncated);

// The same for SQLINTEGER lengths; answers the length it stored (or would have stored).
SQLINTEGER CopyStringToOutputBuffer(const Support::orvex_wstring& text, bool inCharacters, SQLPOINTER buffer,
                                    SQLINTEGER bufferLength, SQLINTEGER* lengthPtr,
                                    Support::IWarningListener* diagnostics, bool* truncated);

}  // namespace Orvex::ODBC
