#include "SQLEngine/ETree/Relational/ETTable.h"

#include <utility>

#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETTableUnit = "ETree\\Relational\\ETTable";
}  // namespace

ETTable::ETTable(Support::SharedPtr<DSIExtResultSet> result, bool isOuterJoinOperand)
    : m_result(std::move(result)), m_isOuterJoinOperand(isOuterJoinOperand) {
    if (!m_result) {
        ThrowSEInvalidArgument(kETTableUnit, __LINE__);
    }
}

ETTable::~ETTable() = default;

void ETTable::Accept(ETNodeVisitor& visitor) {
    visitor.VisitTable(this);
}

ETNode* ETTable::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETTableUnit, __LINE__);
}

Support::orvex_wstring ETTable::GetLogString() const {
    Support::orvex_wstring catalog;
    Support::orvex_wstring schema;
    Support::orvex_wstring table;
    m_result->GetCatalogName(catalog);
    m_result->GetSchemaName(schema);
    m_result->GetTableName(table);
    Support::orvex_wstring text(u"ETTable: ");
    if (!catalog.IsNull() && catalog.GetLength() > 0) {
        text += catalog;
    }
    text += u".";
    if (!schema.IsNull() && schema.GetLength() > 0) {
        text += schema;
    }
    text += u".";
    text += table;
    return text;
}

void ETTable::Open(int32_t cursorType) {
    m_result->SetCursorType(static_cast<uint32_t>(cursorType));
    m_isOpen = true;
}

void ETTable::Close() {
    m_result->CloseCursor();
    m_isOpen = false;
}

void ETTable::Reset() {
    m_result->Reset();
    m_hasRow = false;
}

DSI::IColumn* ETTable::GetColumn(uint16_t column) {
    return GetColumns()->GetColumn(column);
}

DSI::IColumns* ETTable::GetColumns() {
    return m_result->GetSelectColumns();
}

uint16_t ETTable::GetColumnCount() {
    return GetColumns()->GetColumnCount();
}

bool ETTable::GetDataNeeded(uint16_t column) {
    return m_result->GetDataNeeded(column);
}

int64_t ETTable::GetRowCount() {
    return m_result->GetRowCount();
}

bool ETTable::IsOffsetSupported() {
    return m_result->IsOffsetSupported();
}

bool ETTable::RetrieveNullRow(uint16_t column, ETDataRequest& request, const char* sourceUnit, int32_t line) {
    if (!m_isOuterJoinOperand || m_hasRow) {
        return false;
    }
    if (column >= GetColumnCount()) {
        ThrowSEInvalidArgument(sourceUnit, line);
    }
    request.GetSqlData()->SetNull(true);
    return true;
}

bool ETTable::RetrieveData(uint16_t column, ETDataRequest& request) {
    if (RetrieveNullRow(column, request, kETTableUnit, __LINE__)) {
        return false;
    }
    return m_result->RetrieveData(column, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

uint16_t ETTable::GetBookmarkSize() {
    return m_result->GetBookmarkSize();
}

void ETTable::GetBookmark(void* out_bookmark) {
    m_result->GetBookmark(out_bookmark);
}

bool ETTable::GotoBookmark(const void* bookmark) {
    return m_result->GotoBookmark(bookmark);
}

void ETTable::AppendRow() {
    m_result->AppendRow();
}

void ETTable::DeleteRow() {
    m_result->DeleteRow();
}

bool ETTable::WriteData(uint16_t column, Support::SqlData* data, int64_t offset, bool isDefault) {
    return m_result->WriteData(column, data, offset, isDefault);
}

void ETTable::OnStartRowUpdate() {
    m_result->OnStartRowUpdate();
}

void ETTable::OnFinishRowUpdate() {
    m_result->OnFinishRowUpdate();
}

bool ETTable::DoMove(ETMoveRequest& request) {
    m_hasRow = m_result->Move(static_cast<uint32_t>(request.m_direction), request.m_offset);
    return m_hasRow;
}

}  // namespace Orvex::SQLEngine
