#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETBookmarkSourceUnit = "ETree\\Relational\\ETBookmarkSource";

}  // namespace

IBookmarkComparator* ETBookmarkSource::GetSourceComparator(const ETBookmarkSource* source) {
    if (source == nullptr) {
        ThrowSEInvalidArgument(kETBookmarkSourceUnit, __LINE__);
    }
    return source->GetComparator();
}

IBookmarkComparator* ETBookmarkSource::GetIndexComparator(const ETIndex* index) {
    if (index == nullptr) {
        ThrowSEInvalidArgument(kETBookmarkSourceUnit, __LINE__);
    }
    return index->GetIndex()->GetBookmarkComparator();
}

}  // namespace Orvex::SQLEngine
