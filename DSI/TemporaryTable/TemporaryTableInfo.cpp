#include "DSI/TemporaryTable/TemporaryTableInfo.h"

#include "DSI/IColumn.h"
#include "DSI/TemporaryTable/LongDataCacheTable.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

TemporaryTableInfo::TemporaryTableInfo(IColumns* in_columns) : m_columns(in_columns) {}

TemporaryTableInfo::~TemporaryTableInfo() = default;

bool TemporaryTableInfo::IsLongDataColumn(uint16_t in_column) const {
    return in_column < m_longDataFlags.size() && m_longDataFlags[in_column] != 0;
}

}  // namespace Orvex::DSI
