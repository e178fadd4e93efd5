#include "SQLEngine/DSIExt/DSIExtResultSet.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kDSIExtResultSetUnit = "DSIExtResultSet";

}  // namespace

bool DSIExtResultSet::MarkCell(uint16_t /*column*/) {
    return false;
}

int32_t DSIExtResultSet::GetResultType() {
    return DSI::RESULT_TYPE_ROW_SET;
}

void DSIExtResultSet::SetFetchRowsetSize(uint64_t /*rowsetSize*/) {}

uint16_t DSIExtResultSet::GetBookmarkSize() {
    return 0;
}

void DSIExtResultSet::GetBookmark(void* /*out_bookmark*/) {
    ThrowSEInvalidOperation("GetBookmark", kDSIExtResultSetUnit, 54);
}

bool DSIExtResultSet::GotoBookmark(const void* /*bookmark*/) {
    ThrowSEInvalidOperation("GotoBookmark", kDSIExtResultSetUnit, 72);
}

void DSIExtResultSet::AppendRow() {
    ThrowSEInvalidOperation("AppendRow", kDSIExtResultSetUnit, 21);
}

void DSIExtResultSet::CreateIndex(const Support::orvex_wstring& /*indexName*/,
                                  const DSIExtIndexColumnList& /*columns*/,
                                  const Support::orvex_wstring& /*secondName*/, bool /*isUnique*/) {
    ThrowSEInvalidOperation("CreateIndex", kDSIExtResultSetUnit, 36);
}

void DSIExtResultSet::DeleteRow() {
    ThrowSEInvalidOperation("DeleteRow", kDSIExtResultSetUnit, 42);
}

void DSIExtResultSet::DropIndex(IIndexMetadata* /*index*/) {
    ThrowSEInvalidOperation("DropIndex", kDSIExtResultSetUnit, 48);
}

bool DSIExtResultSet::IsOffsetSupported() {
    return false;
}

void DSIExtResultSet::OnFinishRowUpdate() {}

void DSIExtResultSet::OnStartRowUpdate() {}

int16_t DSIExtResultSet::ResolveColumn(DSIExtResultSet* /*sourceTable*/, uint16_t /*sourceColumn*/) {
    ThrowSEInvalidOperation("ResolveColumn", kDSIExtResultSetUnit, 104);
}

bool DSIExtResultSet::WriteData(uint16_t /*column*/, Support::SqlData* /*data*/, int64_t /*offset*/,
                                bool /*isDefault*/) {
    ThrowSEInvalidOperation("WriteData", kDSIExtResultSetUnit, 120);
}

}  // namespace Orvex::SQLEngine
