#include "DSI/TemporaryTable/RowLayout.h"

#include <array>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWType.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::DSI {

namespace {

using namespace Orvex::Support;

constexpr uint32_t kRowLayoutFixedHeader = CellLayout::FIXED_HEADER;
constexpr uint32_t kRowLayoutVariableHeader = CellLayout::VARIABLE_HEADER;
constexpr int16_t kSqlBigInt = -5;
constexpr int16_t kSqlGuid = -11;
constexpr int16_t kSqlTime = 10;
constexpr int16_t kSqlTypeTime = 92;

// The value structures themselves, so that a cell always holds exactly what a value cell holds.
// In TDWType order from INTERVAL DAY to INTERVAL YEAR TO MONTH.
constexpr std::array<uint32_t, 13> kIntervalBytes = {
    sizeof(TDWSingleFieldInterval), sizeof(TDWDayHourInterval),     sizeof(TDWDayMinuteInterval),
    sizeof(TDWDaySecondInterval),   sizeof(TDWSingleFieldInterval), sizeof(TDWHourMinuteInterval),
    sizeof(TDWHourSecondInterval),  sizeof(TDWSingleFieldInterval), sizeof(TDWMinuteSecondInterval),
    sizeof(TDWSingleFieldInterval), sizeof(TDWSecondInterval),      sizeof(TDWSingleFieldInterval),
    sizeof(TDWYearMonthInterval),
};
static_assert(TDW_SQL_INTERVAL_YEAR_TO_MONTH - TDW_SQL_INTERVAL_DAY + 1 == kIntervalBytes.size());

constexpr uint64_t RoundUp8(uint64_t in_bytes) {
    return (in_bytes + 7) & ~uint64_t{7};
}

uint32_t Clamp32(uint64_t in_bytes) {
    return in_bytes > UINT32_MAX - kRowLayoutVariableHeader ? UINT32_MAX - kRowLayoutVariableHeader
                                                            : static_cast<uint32_t>(in_bytes);
}

}  // namespace

CellLayout RowLayout::MeasureCell(IColumn& in_column, uint16_t in_maxInRowLength) {
    const SqlTypeMetadata& type = *in_column.GetMetadata();
    const bool isText = type.IsBinary() || type.IsCharacter() || type.IsWideCharacter();
    CellLayout cell;
    if (isText) {
        uint64_t data;
        if (type.IsLong()) {
            data = in_maxInRowLength;
        } else if (type.IsCharacter() || type.IsWideCharacter()) {
            // A column size counts characters, and a character may take several code units.
            data = uint64_t{in_column.GetColumnSize()} *
                   static_cast<uint64_t>(EncodingInfo::GetMaxBytesPerChar(type.GetEncoding()));
        } else {
            data = in_column.GetColumnSize();
        }
        cell.m_isVariable = true;
        cell.m_size = kRowLayoutVariableHeader + Clamp32(data);
        return cell;
    }
    uint64_t data;
    const TDWType tdwType = type.GetTDWType();
    if (tdwType >= TDW_SQL_INTERVAL_DAY && tdwType <= TDW_SQL_INTERVAL_YEAR_TO_MONTH) {
        data = kIntervalBytes[tdwType - TDW_SQL_INTERVAL_DAY];
    } else if (type.IsInterval()) {
        data = 0;
    } else if (type.GetSqlType() == kSqlBigInt) {
        data = 8;
    } else if (type.IsExactNumeric()) {
        data = sizeof(TDWExactNumericType);
    } else if (type.GetSqlType() == kSqlGuid) {
        data = sizeof(TDWGuid);
    } else if (type.GetSqlType() == kSqlTime || type.GetSqlType() == kSqlTypeTime) {
        data = sizeof(TDWTime);
    } else {
        data = type.GetOctetLength();
    }
    cell.m_size = kRowLayoutFixedHeader + Clamp32(data);
    return cell;
}

RowLayout::RowLayout(IColumns& in_columns, IColumn* in_bookmarkColumn, uint16_t in_maxInRowLength,
                     uint64_t in_requestedBlockBytes) {
    const uint16_t count = in_columns.GetColumnCount();
    m_cells.reserve(count + (in_bookmarkColumn != nullptr ? 1u : 0u));
    auto addCell = [&](IColumn& column) {
        CellLayout cell = MeasureCell(column, in_maxInRowLength);
        cell.m_offset = m_rowSize;
        m_rowSize += RoundUp8(cell.m_size);
        m_cells.push_back(cell);
    };
    for (uint16_t i = 0; i < count; ++i) {
        addCell(*in_columns.GetColumn(i));
    }
    if (in_bookmarkColumn != nullptr) {
        addCell(*in_bookmarkColumn);
    }
    // A row without cells still takes room, so that a block's byte count always names its rows.
    m_rowSize = m_rowSize == 0 ? 8 : RoundUp8(m_rowSize);
    const uint64_t slot = m_rowSize + 8;
    m_rowsPerBlock = in_requestedBlockBytes < slot ? 1 : in_requestedBlockBytes / slot;
    m_tableBytes = m_rowsPerBlock * 8;
    m_blockBytes = m_rowsPerBlock * slot;
}

}  // namespace Orvex::DSI
