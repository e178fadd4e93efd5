#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

#include "DSI/DSIException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kDSIExtSimpleResultSetUnit = "DSIExtSimpleResultSet";

}  // namespace

DSIExtSimpleResultSet::DSIExtSimpleResultSet() : m_indexes(false) {}

DSIExtSimpleResultSet::~DSIExtSimpleResultSet() = default;

void DSIExtSimpleResultSet::CloseCursor() {
    m_currentRow = -1;
    m_bookmarkSource = nullptr;
    DoCloseCursor();
}

void DSIExtSimpleResultSet::SetDataNeeded(uint16_t column, bool isNeeded) {
    if (m_dataNeeded.size() <= column) {
        m_dataNeeded.resize(static_cast<size_t>(column) + 1, 0);
    }
    m_dataNeeded[column] = isNeeded ? 1 : 0;
}

bool DSIExtSimpleResultSet::GetDataNeeded(uint16_t column) {
    return column < m_dataNeeded.size() && m_dataNeeded[column] != 0;
}

void DSIExtSimpleResultSet::SetCursorType(uint32_t cursorType) {
    if (cursorType != DSI::CURSOR_TYPE_FORWARD_ONLY) {
        throw DSI::DSIException(u"CursorTypeNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(cursorType)});
    }
}

bool DSIExtSimpleResultSet::Move(uint32_t direction, int64_t /*offset*/) {
    if (direction != DSI::FETCH_NEXT) {
        throw DSI::DSIException(u"ResultSetTraverseDirNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(direction)});
    }
    ++m_currentRow;
    if (m_bookmarkSource == nullptr) {
        return MoveToNextRow();
    }
    while (m_bookmarkSource->MoveToNext()) {
        if (GotoBookmark(m_bookmarkSource->GetBookmark())) {
            return true;
        }
    }
    return false;
}

IIndexMetadataList* DSIExtSimpleResultSet::GetIndexMetadataList() {
    return &m_indexes;
}

Support::AutoPtr<DSIExtIndex> DSIExtSimpleResultSet::OpenIndex(IIndexMetadata* /*index*/, bool /*firstFlag*/,
                                                               bool /*secondFlag*/) {
    ThrowSEInvalidOperation("OpenIndex", kDSIExtSimpleResultSetUnit, 94);
}

bool DSIExtSimpleResultSet::Reset() {
    const bool result = m_bookmarkSource != nullptr ? m_bookmarkSource->Reset() : MoveToBeforeFirstRow();
    m_currentRow = -1;
    return result;
}

void DSIExtSimpleResultSet::SetBookmarkSource(DSIExtBookmarkSource* source) {
    if (source != nullptr && GetBookmarkSize() == 0) {
        ThrowSEInvalidOperation("SetBookmarkSource", kDSIExtSimpleResultSetUnit, 149);
    }
    m_bookmarkSource = source;
}

}  // namespace Orvex::SQLEngine
