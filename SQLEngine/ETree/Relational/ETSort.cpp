#include "SQLEngine/ETree/Relational/ETSort.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETTableFill.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETSortUnit = "ETree\\Relational\\ETSort";
// Wide cells of the engine's temporary tables hold UTF-16 code units.
constexpr uint8_t kSortBytesPerCharacter = 2;

// The resident blocks asked for: at most half of what the memory budget holds, so that the merge
// passes find blocks of their own once the fill has swapped. Asking for more than the budget let the
// fill take every block and the sort then failed for memory instead of swapping.
uint64_t ResidentBlockRequest() {
    const uint64_t budgetBlocks =
        DSI::MemoryManager::GetInstance()->GetThreshold() / (ETSort::kBlockBytes + 1024);
    return std::clamp<uint64_t>(budgetBlocks / 2, 2, ETSort::kBlockCount);
}

}  // namespace

ETSort::ETSort(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<DSI::ColumnsView> view,
               const std::vector<SortSpec>& sortSpecs, const SECancelFlag* cancelFlag,
               DSIExtDataEngineContext& context)
    : ETUnaryRelationalExpr(std::move(input)), m_view(std::move(view)), m_cancelFlag(cancelFlag) {
    if (!m_view) {
        ThrowSEInvalidArgument(kETSortUnit, __LINE__);
    }
    Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(m_view.get(), GetOperand(), false));
    m_table.reset(new ETSortedTemporaryTable(sortSpecs, std::move(info), GetOperand(), kSortBytesPerCharacter,
                                             kBlockBytes, ResidentBlockRequest(), m_cancelFlag,
                                             context.GetCustomBehaviorProvider(), GetNullCollation(context)));
    SetInvalidated(true);
}

ETSort::~ETSort() {
    // The table goes before the view that describes its columns.
    m_table.reset();
}

void ETSort::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSort(this);
}

Support::orvex_wstring ETSort::GetLogString() const {
    return u"ETSort";
}

void ETSort::FillAndSort() {
    FillTemporaryTable(*m_view, *GetOperand(), *m_table, m_cancelFlag);
    if (m_cancelFlag != nullptr) {
        CheckOperationCanceled(*m_cancelFlag);
    }
    m_table->Sort();
    m_table->SetCursorType(static_cast<uint32_t>(m_cursorType));
    SetInvalidated(false);
    m_isFilled = true;
    m_isInputRead = true;
}

void ETSort::EnsureFilled() {
    if (m_isFilled) {
        return;
    }
    m_table->CloseCursor();
    if (m_isInputRead) {
        GetOperand()->Reset();
    }
    FillAndSort();
}

int64_t ETSort::GetRowCount() {
    EnsureFilled();
    return m_table->GetRowCount();
}

void ETSort::Open(int32_t cursorType) {
    m_cursorType = cursorType;
    m_isPositioned = false;
    GetOperand()->Open(0);
    m_table->CloseCursor();
    m_isFilled = false;
    m_isInputRead = false;
    if (!m_isReadOnFirstMove) {
        FillAndSort();
    }
}

void ETSort::Close() {
    GetOperand()->Close();
    m_table->CloseCursor();
    m_isPositioned = false;
    m_isFilled = false;
    // Emptied: a Reset without an Open must read the input again.
    SetInvalidated(true);
}

void ETSort::Reset() {
    m_isPositioned = false;
    if (!IsInvalidated() && m_isFilled) {
        return;
    }
    m_isFilled = false;
    if (!m_isReadOnFirstMove) {
        EnsureFilled();
    }
}

bool ETSort::RetrieveData(uint16_t column, ETDataRequest& request) {
    return m_table->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

void ETSort::GetBookmark(void* out_bookmark) {
    const uint64_t row = m_table->GetCurrentRow();
    std::memcpy(out_bookmark, &row, sizeof row);
}

bool ETSort::GotoBookmark(const void* in_bookmark) {
    uint64_t row = 0;
    std::memcpy(&row, in_bookmark, sizeof row);
    m_isPositioned = true;
    return m_table->Move(4, static_cast<int64_t>(row));
}

bool ETSort::DoMove(ETMoveRequest& request) {
    if (m_cancelFlag != nullptr) {
        CheckOperationCanceled(*m_cancelFlag);
    }
    EnsureFilled();
    if (!m_isPositioned) {
        m_isPositioned = true;
        return m_table->Move(0, 0);
    }
    return m_table->Move(static_cast<uint32_t>(request.m_direction), request.m_offset);
}

}  // namespace Orvex::SQLEngine
