#include "DSI/DSIRowCountResult.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

namespace {

[[noreturn]] void ThrowNotARowSet() {
    throw DSIException("CannotPerformCursorOrDataRetrievalOperationOnRowCountResult");
}

}  // namespace

DSIRowCountResult::~DSIRowCountResult() = default;

void DSIRowCountResult::CloseCursor() {
    ThrowNotARowSet();
}

void DSIRowCountResult::SetDataNeeded(uint16_t /*in_column*/, bool /*in_isNeeded*/) {
    ThrowNotARowSet();
}

bool DSIRowCountResult::GetDataNeeded(uint16_t /*in_column*/) {
    ThrowNotARowSet();
}

bool DSIRowCountResult::RetrieveData(uint16_t /*in_column*/, Support::SqlData* /*io_data*/,
                                     int64_t /*in_offset*/, int64_t /*in_maxSize*/) {
    ThrowNotARowSet();
}

bool DSIRowCountResult::MarkCell(uint16_t /*in_column*/) {
    throw DSIException("CellmarkingNotSupported");
}

void DSIRowCountResult::SetCursorType(uint32_t /*in_cursorType*/) {
    ThrowNotARowSet();
}

void DSIRowCountResult::SetFetchRowsetSize(uint64_t /*in_rowsetSize*/) {
    ThrowNotARowSet();
}

bool DSIRowCountResult::Move(uint32_t /*in_direction*/, int64_t /*in_offset*/) {
    ThrowNotARowSet();
}

}  // namespace Orvex::DSI
