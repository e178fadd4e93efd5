// SOStringCellDataRetriever: reads one result column of a text-row result, straight out of the row's
// text pieces that the client split for the cursor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Driver/Core/SODataRetriever.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOResultCursor;

class SOStringCellDataRetriever : public SODataRetriever {
public:
    // Throws "QuarnUnknownType" for a column type that text rows cannot deliver (NUMERIC, TIME, GUID).
    // Everything is borrowed; the listener may be null.
    static Support::AutoPtr<SODataRetriever> Create(const Support::SqlTypeMetadata* in_columnType,
                                                    Support::IWarningListener* in_listener,
                                                    const SOResultCursor* in_cursor, uint16_t in_column);

    // The cell "NULL" is a null value of every type; booleans are exactly "true" or "false". A number
    // column's cell must be a number, whole: other text fails with 22018.
    bool RetrieveData(Support::SqlData& out_data, int64_t in_row, int64_t in_offset,
                      int64_t in_maxLength) override;

private:
    // A value of the column's type other than text.
    bool RetrieveValue(const char* text, size_t length, Support::SqlData& out_data, int64_t in_row);

    SOStringCellDataRetriever(const Support::SqlTypeMetadata* in_columnType,
                              Support::IWarningListener* in_listener, const SOResultCursor* in_cursor,
                              uint16_t in_column, int32_t in_target);

    const Support::SqlTypeMetadata* m_columnType;
    Support::IWarningListener* m_listener;
    const SOResultCursor* m_cursor;
    uint16_t m_column;
    int32_t m_target;
};

}  // namespace Orvex::SparkODBC
