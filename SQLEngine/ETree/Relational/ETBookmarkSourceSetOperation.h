// ETBookmarkSourceSetOperation: the base of the bookmark sources that combine two sorted sources.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// A child that does not give its bookmarks in order is sorted first, so both children ascend.
class ETBookmarkSourceSetOperation : public ETBookmarkSource {
public:
    ~ETBookmarkSourceSetOperation() override;

    uint64_t GetNumChildren() const override { return 2; }
    ETNode* GetChild(uint64_t index) override;

    // Opens both children and stands each on its first bookmark.
    void Open() override;
    void Close() override;
    bool IsSorted() override { return true; }
    bool GetSourceFlag() override { return false; }
    // Stands both children on their first bookmark again; true when either reports a change.
    bool Reset() override;

protected:
    enum CurrentSide : int32_t { kLeftSide = 0, kRightSide = 1, kNoSide = 2 };

    // Takes both sources over. A null source, or sources whose bookmarks differ in length, throw
    // "InvalidArgument". The cancel flag (null: none) serves the sorts of unordered children.
    ETBookmarkSourceSetOperation(Support::AutoPtr<ETBookmarkSource> left,
                                 Support::AutoPtr<ETBookmarkSource> right, const SECancelFlag* cancelFlag);

    // Makes the bookmark of that side's child current, or none.
    void SetCurrent(CurrentSide side);

    Support::AutoPtr<ETBookmarkSource> m_left;
    bool m_isLeftValid = false;
    Support::AutoPtr<ETBookmarkSource> m_right;
    bool m_isRightValid = false;
    CurrentSide m_currentSide = kNoSide;
};

}  // namespace Orvex::SQLEngine
