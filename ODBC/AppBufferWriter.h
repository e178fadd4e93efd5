// AppBufferWriter: writes one column's or parameter's values into application buffers, with the
// length, indicator and NULL handling every value shares.
#pragma once

#include <cstdint>
#include <cstring>

#include <sqltypes.h>

#include "ODBC/SqlValueSource.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class AppBufferWriter {
public:
    AppBufferWriter(Support::AutoPtr<SqlValueSource> source, Support::IWarningListener& listener,
                    uint16_t number);
    AppBufferWriter(const AppBufferWriter&) = delete;
    AppBufferWriter& operator=(const AppBufferWriter&) = delete;
    virtual ~AppBufferWriter();

    // SQL_NULL_DATA through the indicator; without one throws DataWarningOrError 22002
    // "NullIndPtrNotSupplied" (an error) carrying this writer's row and number.
    void WriteNull(SQLLEN* indicator) const;

    // Writes a length or indicator cell, which bind offsets may leave unaligned; null is skipped.
    static void StoreLength(SQLLEN* cell, SQLLEN value) {
        if (cell != nullptr) {
            std::memcpy(cell, &value, sizeof(value));
        }
    }

    // Ends the text in a SQL_C_CHAR or SQL_C_WCHAR buffer with a zero code unit: after its converted
    // length, or in place of the last code unit when the text filled the buffer. Converters report
    // lengths without the terminator and do not always write one.
    static void TerminateText(Support::SqlCData& target);
    // The same for a target whose code unit is known to be width bytes (1 or more).
    static void TerminateText(Support::SqlCData& target, int64_t width);

    SqlValueSource& GetSource() { return *m_source; }
    Support::IWarningListener& GetListener() { return m_listener; }
    int64_t GetRow() const { return m_row; }
    void SetRow(int64_t row) { m_row = row; }
    uint16_t GetNumber() const { return m_number; }

private:
    Support::AutoPtr<SqlValueSource> m_source;
    Support::IWarningListener& m_listener;
    int64_t m_row = 1;
    uint16_t m_number;
};

}  // namespace Orvex::ODBC
