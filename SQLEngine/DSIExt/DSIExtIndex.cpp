#include "SQLEngine/DSIExt/DSIExtIndex.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

const uint8_t* DSIExtIndex::GetTableBookmark() {
    const uint8_t* bookmark = FindTableBookmark();
    if (bookmark == nullptr) {
        ThrowSEInvalidOperation("GetTableBookmark", "SQLEngine\\DSIExt\\DSIExtIndex", __LINE__);
    }
    return bookmark;
}

}  // namespace Orvex::SQLEngine
