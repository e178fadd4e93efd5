#include "SQLEngine/ETree/Relational/ETBookmarkSourceIntersection.h"

#include <utility>

#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETBookmarkSourceIntersection::ETBookmarkSourceIntersection(Support::AutoPtr<ETBookmarkSource> left,
                                                           Support::AutoPtr<ETBookmarkSource> right,
                                                           const SECancelFlag* cancelFlag)
    : ETBookmarkSourceSetOperation(std::move(left), std::move(right), cancelFlag) {}

void ETBookmarkSourceIntersection::Accept(ETNodeVisitor& visitor) {
    visitor.VisitBookmarkSourceIntersection(this);
}

Support::orvex_wstring ETBookmarkSourceIntersection::GetLogString() const {
    return u"ETBookmarkSourceIntersection";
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
    // A child may stand past its end now: later calls must not move it again.
    m_isLeftValid = false;
    m_isRightValid = false;
    SetCurrent(kNoSide);
    return false;
}

}  // namespace Orvex::SQLEngine
