#include "SQLEngine/ETree/Relational/ETSortedBookmarkSource.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/MemoryManager.h"
#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/RowBlockStore.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/IBookmarkComparator.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/TemporaryTable/RowBlockSorter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETSortedBookmarkSourceUnit = "ETree\\Relational\\ETSortedBookmarkSource";
constexpr uint16_t kSortedBookmarkInRowLimit = 256;
constexpr uint64_t kSortedBookmarkReservedBlocks = 3;
constexpr uint64_t kSortedBookmarkMergeWidth = 256;
// A variable cell holds its null flag and length before the bytes.
constexpr uint64_t kSortedBookmarkCellHeader = 8;

// Stands for the flag of a caller that cannot cancel.
const SECancelFlag kSortedBookmarkNeverCanceled{false};

}  // namespace

ETSortedBookmarkSource::ETSortedBookmarkSource(Support::AutoPtr<ETBookmarkSource> child,
                                               const SECancelFlag* cancelFlag)
    : ETBookmarkSource(GetSourceComparator(child.get())),
      m_child(std::move(child)),
      m_cancelFlag(cancelFlag != nullptr ? cancelFlag : &kSortedBookmarkNeverCanceled),
      m_columns(new DSI::DSIResultSetColumns()),
      m_bookmarkLength(GetComparator()->GetBookmarkLength()) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(-2, false, 0);
    type->SetLengthOrIntervalPrecision(m_bookmarkLength);
    Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata());
    record->m_length = m_bookmarkLength;
    m_columns->AddColumn(
        Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(std::move(type), std::move(record))));
    Support::AutoPtr<DSI::ISwapAssistant> swapAssistant(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(kBlockCount)));
    m_store.reset(new DSI::RowBlockStore(kBlockBytes, *m_columns, nullptr, kSortedBookmarkInRowLimit,
                                         kSortedBookmarkReservedBlocks, std::move(swapAssistant)));
    m_bookmarkOffset = m_store->GetCellOffset(0);
    m_keySet.reset(new ETKeySet(GetComparator(), m_bookmarkOffset));
}

ETSortedBookmarkSource::~ETSortedBookmarkSource() {
    ReleaseCurrentBlock();
}

void ETSortedBookmarkSource::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSortedBookmarkSource(this);
}

ETNode* ETSortedBookmarkSource::GetChild(uint64_t index) {
    if (index != 0) {
        ThrowSEInvalidArgument(kETSortedBookmarkSourceUnit, __LINE__);
    }
    return m_child.get();
}

Support::orvex_wstring ETSortedBookmarkSource::GetLogString() const {
    return u"ETSortedBookmarkSource";
}

void ETSortedBookmarkSource::ReleaseCurrentBlock() {
    if (m_currentBlock != nullptr) {
        m_store->ReleaseBlock(m_currentBlock);
        m_currentBlock = nullptr;
    }
}

void ETSortedBookmarkSource::Fill() {
    ReleaseCurrentBlock();
    m_store->Clear();
    while (CheckOperationCanceled(*m_cancelFlag) && m_child->MoveToNext()) {
        DSI::RowBlock* block = m_store->AppendRow();
        block->WriteCellData(0, m_child->GetBookmark(), m_bookmarkLength, 0);
    }
    m_store->ReleaseAppendBlock();
    ETRowComparator comparator(*m_keySet);
    RowBlockSorter sorter(kSortedBookmarkMergeWidth, comparator);
    sorter.Sort(m_store, *m_cancelFlag);
}

void ETSortedBookmarkSource::Open() {
    m_child->Open();
    m_isBeforeFirst = true;
    m_currentBookmark = nullptr;
    Fill();
}

void ETSortedBookmarkSource::Close() {
    m_child->Close();
    ReleaseCurrentBlock();
    m_store->Clear();
    m_isBeforeFirst = true;
    m_currentBookmark = nullptr;
}

bool ETSortedBookmarkSource::MoveToNext() {
    m_row = m_isBeforeFirst ? 0 : m_row + 1;
    m_isBeforeFirst = false;
    if (m_row >= m_store->GetRowCount()) {
        // Stay past the end, whatever further calls come.
        m_row = m_store->GetRowCount();
        m_currentBookmark = nullptr;
        return false;
    }
    m_store->MoveToRow(m_currentBlock, m_row);
    m_currentBookmark = m_currentBlock->GetCurrentRow() + m_bookmarkOffset + kSortedBookmarkCellHeader;
    return true;
}

bool ETSortedBookmarkSource::Reset() {
    ReleaseCurrentBlock();
    const bool isChanged = m_child->Reset();
    if (isChanged) {
        Fill();
    }
    m_isBeforeFirst = true;
    m_currentBookmark = nullptr;
    return isChanged;
}

}  // namespace Orvex::SQLEngine
