#include "SQLEngine/ETree/Relational/ETBookmarkSourceSetOperation.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/Relational/ETSortedBookmarkSource.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETBookmarkSourceSetOperationUnit = "ETree\\Relational\\ETBookmarkSourceSetOperation";

// The source itself when it gives its bookmarks in order, else a sorted source over it.
Support::AutoPtr<ETBookmarkSource> SortedSetOperationInput(Support::AutoPtr<ETBookmarkSource> source,
                                                           const SECancelFlag* cancelFlag) {
    if (source->IsSortedSource()) {
        return source;
    }
    return Support::AutoPtr<ETBookmarkSource>(new ETSortedBookmarkSource(std::move(source), cancelFlag));
}

}  // namespace

ETBookmarkSourceSetOperation::ETBookmarkSourceSetOperation(Support::AutoPtr<ETBookmarkSource> left,
                                                           Support::AutoPtr<ETBookmarkSource> right,
                                                           const SECancelFlag* cancelFlag)
    : ETBookmarkSource(GetSourceComparator(left.get())) {
    if (!right || right->GetComparator()->GetBookmarkLength() != GetComparator()->GetBookmarkLength()) {
        ThrowSEInvalidArgument(kETBookmarkSourceSetOperationUnit, __LINE__);
    }
    m_left = SortedSetOperationInput(std::move(left), cancelFlag);
    m_right = SortedSetOperationInput(std::move(right), cancelFlag);
}

ETBookmarkSourceSetOperation::~ETBookmarkSourceSetOperation() = default;

ETNode* ETBookmarkSourceSetOperation::GetChild(uint64_t index) {
    if (index == 0) {
        return m_left.get();
    }
    if (index == 1) {
        return m_right.get();
    }
    ThrowSEInvalidArgument(kETBookmarkSourceSetOperationUnit, __LINE__);
}

void ETBookmarkSourceSetOperation::SetCurrent(CurrentSide side) {
    switch (side) {
    case kLeftSide:
        m_currentBookmark = m_left->GetBookmark();
        break;
    case kRightSide:
        m_currentBookmark = m_right->GetBookmark();
        break;
    default:
        m_currentBookmark = nullptr;
        break;
    }
    m_currentSide = side;
}

void ETBookmarkSourceSetOperation::Open() {
    m_left->Open();
    m_isLeftValid = m_left->MoveToNext();
    m_right->Open();
    m_isRightValid = m_right->MoveToNext();
    SetCurrent(kNoSide);
}

void ETBookmarkSourceSetOperation::Close() {
    m_left->Close();
    m_right->Close();
    m_isLeftValid = false;
    m_isRightValid = false;
    SetCurrent(kNoSide);
}

bool ETBookmarkSourceSetOperation::Reset() {
    const bool isLeftChanged = m_left->Reset();
    m_isLeftValid = m_left->MoveToNext();
    const bool isRightChanged = m_right->Reset();
    m_isRightValid = m_right->MoveToNext();
    SetCurrent(kNoSide);
    return isLeftChanged || isRightChanged;
}

}  // namespace Orvex::SQLEngine
