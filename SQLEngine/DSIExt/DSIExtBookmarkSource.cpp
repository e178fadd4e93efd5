#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kDSIExtBookmarkSourceUnit = "SQLEngine\\DSIExt\\DSIExtBookmarkSource";

}  // namespace

DSIExtBookmarkSource::DSIExtBookmarkSource(IBookmarkComparator* comparator) : m_comparator(comparator) {
    if (m_comparator == nullptr) {
        ThrowSEInvalidOperation("DSIExtBookmarkSource", kDSIExtBookmarkSourceUnit, 126);
    }
}

DSIExtBookmarkSource::~DSIExtBookmarkSource() = default;

const uint8_t* DSIExtBookmarkSource::GetBookmark() const {
    if (m_currentBookmark == nullptr) {
        ThrowSEInvalidOperation("GetBookmark", kDSIExtBookmarkSourceUnit, 72);
    }
    return m_currentBookmark;
}

}  // namespace Orvex::SQLEngine
