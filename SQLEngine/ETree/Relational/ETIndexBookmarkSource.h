// ETIndexBookmarkSource: the table bookmarks of the entries an index seek finds, optionally screened
// by a condition over the entry.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETIndexBookmarkSource : public ETBookmarkSource {
public:
    static constexpr int32_t kNodeType = 69;

    // Takes the index and the screening predicate (null for none) over. A null index, or one whose
    // entries give no table bookmarks, throws "InvalidArgument".
    ETIndexBookmarkSource(Support::AutoPtr<ETIndex> index, Support::AutoPtr<ETScreeningPredicate> screening,
                          bool sourceFlag);
    ~ETIndexBookmarkSource() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return m_screening ? 2 : 1; }
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    void Open() override;
    void Close() override;
    // When both the data-engine index and its description report bookmark order.
    bool IsSorted() override;
    // Entries the screening condition does not find TRUE are passed over.
    bool MoveToNext() override;
    bool GetSourceFlag() override { return m_sourceFlag; }
    // Seeks again; true when the index was sought anew, or when a relation the screening condition
    // reads moved since the last reset.
    bool Reset() override;

private:
    Support::AutoPtr<ETIndex> m_index;
    bool m_sourceFlag;
    Support::AutoPtr<ETScreeningPredicate> m_screening;
};

}  // namespace Orvex::SQLEngine
