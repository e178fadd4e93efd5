#include "SQLEngine/ETree/Relational/ETRelationalCache.h"

#include <cstring>
#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IResult.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETTableFill.h"
#include "SQLEngine/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETRelationalCacheUnit = "ETree\\Relational\\ETRelationalCache";
// Wide cells of the engine's temporary tables hold UTF-16 code units.
constexpr uint8_t kCacheBytesPerCharacter = 2;
constexpr uint16_t kNotKept = 65535;

}  // namespace

ETRelationalCache::ETRelationalCache(Support::AutoPtr<ETRelationalExpr> input,
                                     Support::AutoPtr<DSI::ColumnsView> view, const SECancelFlag* cancelFlag,
                                     bool neededOnly)
    : ETUnaryRelationalExpr(std::move(input)), m_view(std::move(view)), m_cancelFlag(cancelFlag) {
    if (!m_view) {
        ThrowSEInvalidArgument(kETRelationalCacheUnit, __LINE__);
    }
    GetOperand()->SetRescanned(true);
    m_tableColumns.assign(m_view->GetColumnCount(), kNotKept);
    for (uint16_t column = 0; column < m_view->GetColumnCount(); ++column) {
        if (!neededOnly || GetOperand()->GetDataNeeded(column)) {
            m_tableColumns[column] = static_cast<uint16_t>(m_keptColumns.size());
            m_keptColumns.push_back(column);
        }
    }
    m_inputColumnCount = m_view->GetColumnCount();
    m_keepsAll = m_keptColumns.size() == m_inputColumnCount;
    m_keptView.reset(new DSI::ColumnsView(m_keptColumns, m_view.get()));
    Support::AutoPtr<ETTemporaryTableInfo> info(
        new ETTemporaryTableInfo(m_keptView.get(), GetOperand(), false));
    Support::AutoPtr<DSI::ISwapAssistant> swap(
        new ETMSSwapAssistant(DSI::MemoryManager::GetInstance()->GetResidentBlockLimit(kBlockCount)));
    m_table.reset(new ETTemporaryTable(std::move(info), GetOperand(), kCacheBytesPerCharacter, kBlockBytes, 1,
                                       std::move(swap)));
    // A long value's rest is read again from the input, at the input's own column.
    for (uint16_t t = 0; t < m_keptColumns.size(); ++t) {
        if (m_keptView->GetColumn(t)->GetMetadata()->IsLong()) {
            m_table->SetLongDataSourceColumn(t, m_keptColumns[t]);
        }
    }
}

ETRelationalCache::~ETRelationalCache() {
    // The table goes before the view that describes its columns.
    m_table.reset();
}

void ETRelationalCache::Accept(ETNodeVisitor& visitor) {
    visitor.VisitRelationalCache(this);
}

Support::orvex_wstring ETRelationalCache::GetLogString() const {
    return u"ETRelationalCache";
}

void ETRelationalCache::Open(int32_t cursorType) {
    if (!m_isFilled) {
        GetOperand()->Open(0);
        FillTemporaryTable(*m_keptView, *GetOperand(), *m_table, m_cancelFlag, m_keptColumns);
        m_isFilled = true;
    }
    GetOperand()->Reset();
    m_table->SetCursorType(static_cast<uint32_t>(cursorType));
    m_isAtStart = true;
}

void ETRelationalCache::Close() {
    GetOperand()->Close();
    // A fill that failed left the rows it had copied: the next opening must not read on after them.
    m_isFilled = false;
    m_table->CloseCursor();
    m_isAtStart = true;
}

bool ETRelationalCache::RetrieveData(uint16_t column, ETDataRequest& request) {
    // Every value read goes through here, many times over for a copy replayed per outer row, so the
    // table checks the number: where it keeps every column it numbers them as the input does, and a
    // number past the input's is sent past the table's.
    uint16_t tableColumn = column;
    if (!m_keepsAll) {
        tableColumn = column < m_inputColumnCount ? m_tableColumns[column]
                                                  : static_cast<uint16_t>(m_keptColumns.size());
        if (tableColumn == kNotKept) {
            request.GetSqlData()->SetNull(true);
            return false;
        }
    }
    return m_table->RetrieveData(tableColumn, request.GetSqlData(), request.GetOffset(),
                                 request.GetMaxSize());
}

void ETRelationalCache::GetBookmark(void* out_bookmark) {
    const uint64_t row = m_table->GetCurrentRow();
    std::memcpy(out_bookmark, &row, sizeof row);
}

bool ETRelationalCache::GotoBookmark(const void* in_bookmark) {
    uint64_t row = 0;
    std::memcpy(&row, in_bookmark, sizeof row);
    m_isAtStart = false;
    return m_table->Move(DSI::FETCH_ABSOLUTE, static_cast<int64_t>(row));
}

bool ETRelationalCache::DoMove(ETMoveRequest& request) {
    if (m_cancelFlag != nullptr) {
        CheckOperationCanceled(*m_cancelFlag);
    }
    if (m_isAtStart) {
        m_isAtStart = false;
        return m_table->Move(0, request.m_offset);
    }
    return m_table->Move(static_cast<uint32_t>(request.m_direction), request.m_offset);
}

}  // namespace Orvex::SQLEngine
