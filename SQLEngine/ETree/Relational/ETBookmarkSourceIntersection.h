// ETBookmarkSourceIntersection: the bookmarks two sources have in common, by a merge of their ascending
// sequences.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBookmarkSourceSetOperation.h"

namespace Orvex::SQLEngine {

// A bookmark both children give more than once comes as often as the merge pairs them.
class ETBookmarkSourceIntersection : public ETBookmarkSourceSetOperation {
public:
    static constexpr int32_t kNodeType = 67;

    // As the set operation's.
    ETBookmarkSourceIntersection(Support::AutoPtr<ETBookmarkSource> left,
                                 Support::AutoPtr<ETBookmarkSource> right, const SECancelFlag* cancelFlag);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    Support::orvex_wstring GetLogString() const override;

    // False at the end, and on every call after it until Reset.
    bool MoveToNext() override;
};

}  // namespace Orvex::SQLEngine
