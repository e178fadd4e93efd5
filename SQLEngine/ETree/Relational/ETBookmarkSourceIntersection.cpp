#include "SQLEngine/ETree/Relational/ETBookmarkSourceIntersection.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETSortedBookmarkSource.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETBookmarkSourceIntersectionUnit = "ETree\\Relational\\ETBookmarkSourceIntersection";

// The source itself when it gives its bookmarks in order, else a sorted source over it.
Support::AutoPtr<ETBookmarkSource> SortedIntersectionInput(Support::AutoPtr<ETBookmarkSource> source,
                                                           const SECancelFlag* cancelFlag) {
    if (source->IsSortedSource()) {
        return source;
    }
    return Support::AutoPtr<ETBookmarkSource>(new ETSortedBookmarkSource(std::move(source), cancelFlag));
}

}  // namespace

ETBookmarkSourceIntersection::ETBookmarkSourceIntersection(Support::AutoPtr<ETBookmarkSource> left,
                                                           Support::AutoPtr<ETBookmarkSource> right,
                                                           const SECancelFlag* cancelFlag)
    : ETBookmarkSource(GetSourceComparator(left.get())) {
    if (!right || right->GetComparator()->GetBookmarkLength() != GetComparator()->GetBookmarkLength()) {
        ThrowSEInvalidArgument(kETBookmarkSourceIntersectionUnit, __LINE__);
    }
    m_left = SortedIntersectionInput(std::move(left), cancelFlag);
    m_right = SortedIntersectionInput(std::move(right), cancelFlag);
}

ETBookmarkSourceIntersection::~ETBookmarkSourceIntersection() = default;

void ETBookmarkSourceIntersection::Accept(ETNodeVisitor& visitor) {
    visitor.VisitBookmarkSourceIntersection(this);
}

ETNode* ETBookmarkSourceIntersection::GetChild(uint64_t index) {
    if (index == 0) {
        return m_left.get();
    }
    if (index == 1) {
        return m_right.get();
    }
    ThrowSEInvalidArgument(kETBookmarkSourceIntersectionUnit, __LINE__);
}

Support::orvex_wstring ETBookmarkSourceIntersection::GetLogString() const {
    return u"ETBookmarkSourceIntersection";
}

void ETBookmarkSourceIntersection::SetCurrent(CurrentSide side) {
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

void ETBookmarkSourceIntersection::Open() {
    m_left->Open();
    m_isLeftValid = m_left->MoveToNext();
    m_right->Open();
    m_isRightValid = m_right->MoveToNext();
    SetCurrent(kNoSide);
}

void ETBookmarkSourceIntersection::Close() {
    m_left->Close();
    m_right->Close();
    m_isLeftValid = false;
    m_isRightValid = false;
    SetCurrent(kNoSide);
}

bool ETBookmarkSourceIntersection::Reset() {
    const bool isLeftChanged = m_left->Reset();
    m_isLeftValid = m_left->MoveToNext();
    const bool isRightChanged = m_right->Reset();
    m_isRightValid = m_right->MoveToNext();
    SetCurrent(kNoSide);
    return isLeftChanged || isRightChanged;
}

bool ETBookmarkSourceIntersection::MoveToNext() {
    if (m_currentSide != kNoSide) {
        m_isLeftValid = m_left->MoveToNext();
        m_isRightValid = m_right->MoveToNext();
    }
    IBookmarkComparator* comparator = GetComparator();
    while (m_isLeftValid && m_isRightValid) {
        const int32_t order = comparator->Compare(m_left->GetBookmark(), 0, m_right->GetBookmark(), 0);
        if (order < 0) {
            m_isLeftValid = m_left->MoveToNext();
        } else if (order > 0) {
            m_isRightValid = m_right->MoveToNext();
        } else {
            SetCurrent(kLeftSide);
            return true;
        }
    }
    // Both children may stand past their ends now: the next call must not move them again.
    m_isLeftValid = false;
    m_isRightValid = false;
    SetCurrent(kNoSide);
    return false;
}

}  // namespace Orvex::SQLEngine
