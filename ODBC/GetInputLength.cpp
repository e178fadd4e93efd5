#include "ODBC/GetInputLength.h"

#include <cstring>

#include <sqlext.h>

#include "ODBC/ODBCInternalException.h"
#include "ODBC/ReadLengthCell.h"
#include "Support/ErrorException.h"

namespace Orvex::ODBC {

int64_t GetInputLength(const void* buffer, const SQLLEN* lengthPtr, uint64_t set, uint16_t parameter) {
    const SQLLEN length = lengthPtr == nullptr ? SQL_NTS : ReadLengthCell(lengthPtr);
    if (length == 0 || (length > 0 && buffer != nullptr) || (length == SQL_NTS && buffer != nullptr)) {
        return length;
    }
    throw Support::ErrorException(static_cast<Support::DiagState>(83), Support::ODBC_COMPONENT_ID,
                                  "InvalidStrOrBuffLen", static_cast<int64_t>(set), parameter);
}

int64_t MeasureTerminatedInput(int16_t cType, const uint8_t* buffer, uint64_t bound) {
    if (cType == SQL_C_WCHAR) {
        const uint64_t units = bound == 0 ? UINT64_MAX / 2 : bound / 2;
        uint64_t n = 0;
        for (char16_t unit = 0; n < units; ++n) {
            std::memcpy(&unit, buffer + n * 2, sizeof(unit));
            if (unit == 0) {
                break;
            }
        }
        return static_cast<int64_t>(n * 2);
    }
    if (cType == SQL_C_CHAR || cType == SQL_C_BINARY) {
        if (bound == 0) {
            return static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(buffer)));
        }
        const void* end = std::memchr(buffer, 0, bound);
        return end == nullptr ? static_cast<int64_t>(bound) : static_cast<const uint8_t*>(end) - buffer;
    }
    throw ODBCInternalException("DataConvError");
}

}  // namespace Orvex::ODBC
