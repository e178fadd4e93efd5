// ETIndexedResult: one side of an indexed join, copied once into an indexed temporary table and then
// probed per outer row; a first probe for equal keys is answered while the rows are still being copied.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSICollation.h"
#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/Indexes/ITemporaryIndex.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEQueryOperation;
class DSIExtCustomBehaviorProvider;
class ETIndexComparator;
class ETIndexKey;
class ETIndexedTemporaryTable;

// Calling order: SetKeys, Open; per outer row Reset, Seek, then Move while rows come; Close. Moves
// after a seek go on past the probe's key to the end of the index: the join's own condition decides.
class ETIndexedResult : public ETRelationalExpr {
public:
    static constexpr int32_t kNodeType = 51;

    // Only the columns the child needs are copied. The algebra node describes the child's columns
    // and must outlive this node; the provider and the statement's cancel flag (null: none) too. A null
    // child or node throws "InvalidArgument". A raised flag stops the copy before the next child row
    // with "OperationCanceled"; Close then drops what was copied.
    ETIndexedResult(Support::AutoPtr<ETRelationalExpr> child, AEQueryOperation* childNode,
                    DSIExtCustomBehaviorProvider* provider, const SECancelFlag* cancelFlag);
    ~ETIndexedResult() override;

    // The key expressions, evaluated on the child's current row, give each row's key in key order;
    // none of the three vectors is owned, and they have one entry per key column ("InvalidArgument"
    // otherwise).
    void SetKeys(const std::vector<ETValueExpr*>& keys,
                 const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                 const std::vector<const DSI::DSICollation*>& keyCollations);

    // The same, the result holding the key expressions for its life.
    void AdoptKeys(const std::vector<Support::SharedPtr<ETValueExpr>>& keys,
                   const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                   const std::vector<const DSI::DSICollation*>& keyCollations);

    // The probe has one segment per key expression; the caller keeps it unchanged until the next
    // seek. While the first probe's rows are still being copied, a second seek finishes the copy and
    // is answered from the index. Listeners learn of every seek, as of every move.
    bool Seek(const ETIndexKey* probe, ETIndexSeekType type);

    // No current row until the next seek or move: a probe that matched nothing (a NULL key, or a walk
    // past its key) must not leave the last row it passed readable through the padded side.
    void ForgetCurrentRow() { m_hasRow = false; }
    // Every row of the child is in the index; until then moves after the first probe give only its
    // own rows.
    bool IsFullyLoaded() const { return m_isFilled; }
    // Once fully loaded, the sign of the key of the row the index last gave against the probe; a
    // position past the index's rows compares above every probe.
    int32_t CompareCurrentKey(const ETIndexKey& probe) const;
    // The key's whole value on the current row, read in pieces where it comes so; NULL as a null
    // segment. The bytes stay in the request's cell or in scratch until the next read.
    static DSIExtKeySegment ReadWholeKey(ETValueExpr& key, ETDataRequest& request,
                                         std::vector<unsigned char>& scratch);
    // Not owned; one per key expression.
    const std::vector<Support::SqlTypeMetadata*>& GetKeyTypes() const { return m_keyTypes; }

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return 1; }
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override;
    // Followed by a seek.
    void Reset() override;
    // A column the child did not need has no copy: "InvalidArgument".
    DSI::IColumn* GetColumn(uint16_t column) override;
    DSI::IColumns* GetColumns() override;
    uint16_t GetColumnCount() override { return m_columnCount; }
    bool GetDataNeeded(uint16_t column) override;
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override { return true; }
    // With no current row every column reads NULL: the columns above the join read this node itself,
    // so it stands for the padded row of an outer join, its own or one above it whose NULL-supplied
    // side holds this join; and before the first probe, a join that no row reached.
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;

    // A row number, 8 bytes; going back to it does not move the index's cursor.
    uint16_t GetBookmarkSize() override { return sizeof(uint64_t); }
    void GetBookmark(void* out_bookmark) override;
    bool GotoBookmark(const void* bookmark) override;

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    bool IsCopying() const;
    uint16_t TableColumnOf(uint16_t column) const;
    // Copies child rows until the pending probe's first streaming match, or to the end of the child.
    bool Populate();
    void CopyCurrentRow();
    void ReadKeyValue(uint16_t keyColumn);
    bool CurrentRowMatches();

    Support::AutoPtr<ETRelationalExpr> m_child;
    DSIExtCustomBehaviorProvider* m_provider;
    const SECancelFlag* m_cancelFlag;
    Support::AutoPtr<ETIndexedTemporaryTable> m_table;
    // Table column i holds child column m_neededColumns[i].
    std::vector<uint16_t> m_neededColumns;
    // Per child column its table column, or kNotCopied.
    std::vector<uint16_t> m_columnMap;
    Support::AutoPtr<DSI::IColumns> m_columnView;
    std::vector<ETDataRequest> m_columnRequests;
    std::vector<ETDataRequest> m_keyRequests;
    std::vector<ETValueExpr*> m_keys;
    std::vector<Support::SharedPtr<ETValueExpr>> m_ownedKeys;
    std::vector<Support::SqlTypeMetadata*> m_keyTypes;
    std::vector<const DSI::DSICollation*> m_keyCollations;
    // A long key value read in pieces is put together here.
    std::vector<unsigned char> m_keyBytes;
    ETIndexComparator* m_comparator = nullptr;
    const ETIndexKey* m_pendingProbe = nullptr;
    ETIndexSeekType m_pendingSeekType = ET_SEEK_FIRST;
    uint16_t m_columnCount = 0;
    bool m_isExhausted = false;
    bool m_hasRow = false;
    bool m_isFilled = false;
    // A probe has started the copy; only that first probe is answered while copying.
    bool m_isCopyStarted = false;
    // The pending probe is answered row by row as rows are copied.
    bool m_isStreaming = false;
};

}  // namespace Orvex::SQLEngine
