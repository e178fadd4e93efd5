#include "Driver/Core/SOStringCellDataRetriever.h"

#include <cstring>
#include <string>

#include "Driver/Core/SOResultCursor.h"
#include "Driver/Core/SOValueKind.h"
#include "Driver/Retrieval/SOConversionFailureThrower.h"
#include "Driver/Retrieval/SORetrievalErrors.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::SparkODBC {

using Support::NumberConverter;

namespace {

bool IsTextTarget(int32_t in_target) {
    switch (in_target) {
    case Support::TDW_SQL_CHAR:
    case Support::TDW_SQL_VARCHAR:
    case Support::TDW_SQL_LONGVARCHAR:
    case Support::TDW_SQL_WCHAR:
    case Support::TDW_SQL_WVARCHAR:
    case Support::TDW_SQL_WLONGVARCHAR:
    case Support::TDW_SQL_BINARY:
    case Support::TDW_SQL_VARBINARY:
    case Support::TDW_SQL_LONGVARBINARY:
        return true;
    default:
        return false;
    }
}

bool IsSupported(int32_t in_target) {
    if (IsTextTarget(in_target)) {
        return true;
    }
    switch (in_target) {
    case Support::TDW_SQL_NUMERIC:
    case Support::TDW_SQL_TYPE_TIME:
    case Support::TDW_SQL_GUID:
        return false;
    default:
        return in_target >= Support::TDW_SQL_BIT && in_target <= Support::TDW_SQL_INTERVAL_YEAR_TO_MONTH;
    }
}

[[noreturn]] void ThrowCellConversion(const char* in_text, size_t in_length, SOValueKind in_target) {
    SOThrowTextConversionFailure(std::string(in_text, in_length), SO_VK_STRING_CELL_INFO, in_target);
}

// The cell is parsed into a value of its own before the target is written, so bad text leaves the
// target untouched.
template <class Value>
void ParseInto(const char* in_text, size_t in_length, Support::SqlData& out_data) {
    Value parsed;
    parsed.Parse(in_text, in_length, true);
    *static_cast<Value*>(out_data.GetBuffer()) = parsed;
}

template <class T>
void Store(Support::SqlData& out_data, T in_value) {
    *static_cast<T*>(out_data.GetBuffer()) = in_value;
}

}  // namespace

SOStringCellDataRetriever::SOStringCellDataRetriever(const Support::SqlTypeMetadata* in_columnType,
                                                     Support::IWarningListener* in_listener,
                                                     const SOResultCursor* in_cursor, uint16_t in_column,
                                                     int32_t in_target)
    : m_columnType(in_columnType),
      m_listener(in_listener),
      m_cursor(in_cursor),
      m_column(in_column),
      m_target(in_target) {}

Support::AutoPtr<SODataRetriever> SOStringCellDataRetriever::Create(
    const Support::SqlTypeMetadata* in_columnType, Support::IWarningListener* in_listener,
    const SOResultCursor* in_cursor, uint16_t in_column) {
    const int32_t target = in_columnType->GetTDWType();
    if (!IsSupported(target)) {
        SOThrowRetrievalError("QuarnUnknownType");
    }
    return Support::AutoPtr<SODataRetriever>(
        new SOStringCellDataRetriever(in_columnType, in_listener, in_cursor, in_column, target));
}

bool SOStringCellDataRetriever::RetrieveData(Support::SqlData& out_data, int64_t in_row, int64_t in_offset,
                                             int64_t in_maxLength) {
    if (m_column >= m_cursor->rowPieces.size()) {
        SOThrowRowSetShapeError(m_column);
    }
    const SOResultCursor::RowPiece& cell = m_cursor->rowPieces[m_column];
    const char* text = cell.text ? cell.text : "";
    const size_t length = cell.length;
    if (length == 4 && std::memcmp(text, "NULL", 4) == 0) {
        out_data.SetNull(true);
        return false;
    }
    if (IsTextTarget(m_target)) {
        return CopyStringChunkToSqlData(text, length, out_data, in_offset, in_maxLength);
    }
    try {
        return RetrieveValue(text, length, out_data, in_row);
    } catch (const Support::NumberConversionInvalidDataException& e) {
        SOThrowTextIsNoNumber(e);
    }
}

bool SOStringCellDataRetriever::RetrieveValue(const char* text, size_t length, Support::SqlData& out_data,
                                              int64_t in_row) {
    switch (m_target) {
    case Support::TDW_SQL_BIT:
        if (length == 4 && std::memcmp(text, "true", 4) == 0) {
            Store<uint8_t>(out_data, 1);
        } else if (length == 5 && std::memcmp(text, "false", 5) == 0) {
            Store<uint8_t>(out_data, 0);
        } else {
            ThrowCellConversion(text, length, SO_VK_BIT);
        }
        return false;
    case Support::TDW_SQL_DECIMAL:
        return RetrieveDecimalText(text, length, out_data, in_row, m_column, *m_columnType, m_listener);
    case Support::TDW_SQL_STINYINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToInt8(text, length, true));
        return false;
    case Support::TDW_SQL_UTINYINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToUInt8(text, length, true));
        return false;
    case Support::TDW_SQL_SSMALLINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToInt16(text, length, true));
        return false;
    case Support::TDW_SQL_USMALLINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToUInt16(text, length, true));
        return false;
    case Support::TDW_SQL_SINTEGER:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToInt32(text, length, true));
        return false;
    case Support::TDW_SQL_UINTEGER:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToUInt32(text, length, true));
        return false;
    case Support::TDW_SQL_SBIGINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToInt64(text, length, true));
        return false;
    case Support::TDW_SQL_UBIGINT:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToUInt64(text, length, true));
        return false;
    case Support::TDW_SQL_REAL: {
        const double value = NumberConverter::ConvertCharsWithLengthToDouble(text, length, true);
        if (!SOIsSingleValue(value)) {
            ThrowCellConversion(text, length, SO_VK_DOUBLE32);
        }
        Store(out_data, static_cast<float>(value));
        return false;
    }
    case Support::TDW_SQL_FLOAT:
    case Support::TDW_SQL_DOUBLE:
        Store(out_data, NumberConverter::ConvertCharsWithLengthToDouble(text, length, true));
        return false;
    case Support::TDW_SQL_TYPE_DATE:
        ParseInto<Support::TDWDate>(text, length, out_data);
        return false;
    case Support::TDW_SQL_TYPE_TIMESTAMP:
        ParseInto<Support::TDWTimestamp>(text, length, out_data);
        return false;
    // Each interval type is parsed into the value type its cells hold, which differs by fields.
    case Support::TDW_SQL_INTERVAL_DAY:
    case Support::TDW_SQL_INTERVAL_HOUR:
    case Support::TDW_SQL_INTERVAL_MINUTE:
    case Support::TDW_SQL_INTERVAL_MONTH:
    case Support::TDW_SQL_INTERVAL_YEAR:
        ParseInto<Support::TDWSingleFieldInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_DAY_TO_HOUR:
        ParseInto<Support::TDWDayHourInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        ParseInto<Support::TDWDayMinuteInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_DAY_TO_SECOND:
        ParseInto<Support::TDWDaySecondInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        ParseInto<Support::TDWHourMinuteInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        ParseInto<Support::TDWHourSecondInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        ParseInto<Support::TDWMinuteSecondInterval>(text, length, out_data);
        return false;
    case Support::TDW_SQL_INTERVAL_SECOND:
        ParseInto<Support::TDWSecondInterval>(text, length, out_data);
        return false;
    default:
        ParseInto<Support::TDWYearMonthInterval>(text, length, out_data);
        return false;
    }
}

}  // namespace Orvex::SparkODBC
