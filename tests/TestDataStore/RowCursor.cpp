#include "TestDataStore/RowCursor.h"

#include <algorithm>

#include "DSI/IResult.h"

namespace Orvex::TestDataStore {

bool RowCursor::Move(int64_t in_rowCount, uint32_t in_direction, int64_t in_offset) {
    switch (in_direction) {
    case DSI::FETCH_FIRST:
        m_position = 0;
        break;
    case DSI::FETCH_LAST:
        m_position = in_rowCount - 1;
        break;
    case DSI::FETCH_NEXT:
        m_position = std::min(m_position + 1, in_rowCount);
        break;
    case DSI::FETCH_PRIOR:
        m_position = std::max<int64_t>(m_position - 1, -1);
        break;
    case DSI::FETCH_ABSOLUTE:
        m_position = in_offset;
        break;
    case DSI::FETCH_RELATIVE:
        m_position += in_offset;
        break;
    default:
        return false;
    }
    m_position = std::clamp<int64_t>(m_position, -1, in_rowCount);
    return m_position >= 0 && m_position < in_rowCount;
}

}  // namespace Orvex::TestDataStore
