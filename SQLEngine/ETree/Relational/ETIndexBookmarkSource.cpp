#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtIndex.h"
#include "SQLEngine/DSIExt/IIndexMetadata.h"
#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETIndexBookmarkSourceUnit = "ETree\\Relational\\ETIndexBookmarkSource";

}  // namespace

ETIndexBookmarkSource::ETIndexBookmarkSource(Support::AutoPtr<ETIndex> index,
                                             Support::AutoPtr<ETScreeningPredicate> screening,
                                             bool sourceFlag)
    : ETBookmarkSource(GetIndexComparator(index.get())),
      m_index(std::move(index)),
      m_sourceFlag(sourceFlag),
      m_screening(std::move(screening)) {
    if (!m_index->GetIndex()->HasTableBookmarks()) {
        ThrowSEInvalidArgument(kETIndexBookmarkSourceUnit, __LINE__);
    }
}

ETIndexBookmarkSource::~ETIndexBookmarkSource() = default;

void ETIndexBookmarkSource::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexBookmarkSource(this);
}

ETNode* ETIndexBookmarkSource::GetChild(uint64_t index) {
    if (index == 0) {
        return m_index.get();
    }
    if (index == 1 && m_screening) {
        return m_screening->GetCondition();
    }
    ThrowSEInvalidArgument(kETIndexBookmarkSourceUnit, __LINE__);
}

Support::orvex_wstring ETIndexBookmarkSource::GetLogString() const {
    return u"ETIndexBookmarkSource";
}

void ETIndexBookmarkSource::Open() {
    m_index->Open(0);
    if (m_screening) {
        m_screening->GetCondition()->Open();
    }
}

void ETIndexBookmarkSource::Close() {
    m_index->Close();
    if (m_screening) {
        m_screening->GetCondition()->Close();
    }
    m_currentBookmark = nullptr;
}

bool ETIndexBookmarkSource::IsSorted() {
    DSIExtIndex* index = m_index->GetIndex();
    return index->IsOrderedByBookmark() && index->GetIndexMetadata()->IsOrderedByBookmark();
}

bool ETIndexBookmarkSource::MoveToNext() {
    while (m_index->MoveToNextEntry()) {
        if (!m_screening || m_screening->GetCondition()->Evaluate() == ET_TRUE) {
            m_currentBookmark = m_index->GetIndex()->GetTableBookmark();
            return true;
        }
    }
    m_currentBookmark = nullptr;
    return false;
}

bool ETIndexBookmarkSource::Reset() {
    bool isChanged = m_index->Reseek();
    if (m_screening) {
        m_screening->GetCondition()->Reset();
        isChanged = isChanged || m_screening->IsInvalidated();
        m_screening->SetInvalidated(false);
    }
    m_currentBookmark = nullptr;
    return isChanged;
}

}  // namespace Orvex::SQLEngine
