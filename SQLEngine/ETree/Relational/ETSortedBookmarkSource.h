// ETSortedBookmarkSource: the bookmarks of a child source in ascending order, kept in row blocks under
// the memory budget.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETBookmarkSource.h"
#include "SQLEngine/SECancelFlag.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class DSIResultSetColumns;
class RowBlock;
class RowBlockStore;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ETKeySet;

// A Reset whose child reports no change replays the stored order without reading the child again.
// Equal bookmarks all stay.
class ETSortedBookmarkSource : public ETBookmarkSource {
public:
    static constexpr int32_t kNodeType = 73;
    static constexpr uint64_t kBlockBytes = 65536;
    static constexpr uint64_t kBlockCount = 256;

    // Takes the child over; a null child throws "InvalidArgument". The cancel flag (null: none) must
    // outlive the source; a raised flag stops the reading of the child or the sort with
    // "OperationCanceled".
    ETSortedBookmarkSource(Support::AutoPtr<ETBookmarkSource> child, const SECancelFlag* cancelFlag);
    ~ETSortedBookmarkSource() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return 1; }
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    // Opens the child and reads and sorts its bookmarks.
    void Open() override;
    void Close() override;
    bool IsSorted() override { return true; }
    bool MoveToNext() override;
    bool GetSourceFlag() override { return false; }
    // The child's answer; reads and sorts again only when it reports a change.
    bool Reset() override;

private:
    void Fill();
    void ReleaseCurrentBlock();

    Support::AutoPtr<ETBookmarkSource> m_child;
    const SECancelFlag* m_cancelFlag;
    Support::AutoPtr<ETKeySet> m_keySet;
    Support::AutoPtr<DSI::RowBlockStore> m_store;
    DSI::RowBlock* m_currentBlock = nullptr;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    uint64_t m_row = 0;
    bool m_isBeforeFirst = true;
    uint32_t m_bookmarkLength;
    uint64_t m_bookmarkOffset = 0;
};

}  // namespace Orvex::SQLEngine
