// ETBookmarkSourceIntersection: the bookmarks two sources have in common, by a merge of their ascending
// sequences.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// A child that does not give its bookmarks in order is sorted first. A bookmark both children give
// more than once comes as often as the merge pairs them.
class ETBookmarkSourceIntersection : public ETBookmarkSource {
public:
    static constexpr int32_t kNodeType = 67;

    // Takes both sources over. A null source, or sources whose bookmarks differ in length, throw
    // "InvalidArgument". The cancel flag (null: none) serves the sorts of unordered children.
    ETBookmarkSourceIntersection(Support::AutoPtr<ETBookmarkSource> left,
                                 Support::AutoPtr<ETBookmarkSource> right, const SECancelFlag* cancelFlag);
    ~ETBookmarkSourceIntersection() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return 2; }
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    // Opens both children and stands each on its first bookmark.
    void Open() override;
    void Close() override;
    bool IsSorted() override { return true; }
    // False at the end, and on every call after it until Reset.
    bool MoveToNext() override;
    bool GetSourceFlag() override { return false; }
    // True when either child reports a change.
    bool Reset() override;

private:
    enum CurrentSide : int32_t { kLeftSide = 0, kRightSide = 1, kNoSide = 2 };

    void SetCurrent(CurrentSide side);

    Support::AutoPtr<ETBookmarkSource> m_left;
    bool m_isLeftValid = false;
    Support::AutoPtr<ETBookmarkSource> m_right;
    bool m_isRightValid = false;
    CurrentSide m_currentSide = kNoSide;
};

}  // namespace Orvex::SQLEngine
