#include "SQLEngine/AETree/AEQueryOperation.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEQueryOperationUnit = "AETree\\AEQueryOperation";
}  // namespace

bool AEQueryOperation::IsQueryOperation() const {
    return true;
}

const AEQueryOperation* AEQueryOperation::GetAsQueryOperation() const {
    return this;
}

AEQueryOperation* AEQueryOperation::GetAsQueryOperation() {
    return this;
}

const AESort* AEQueryOperation::GetAsSort() const {
    ThrowSEInvalidOperation("GetAsSort", kAEQueryOperationUnit, __LINE__);
}

AESort* AEQueryOperation::GetAsSort() {
    ThrowSEInvalidOperation("GetAsSort", kAEQueryOperationUnit, __LINE__);
}

const AETopNSort* AEQueryOperation::GetAsTopNSort() const {
    ThrowSEInvalidOperation("GetAsTopNSort", kAEQueryOperationUnit, __LINE__);
}

AETopNSort* AEQueryOperation::GetAsTopNSort() {
    ThrowSEInvalidOperation("GetAsTopNSort", kAEQueryOperationUnit, __LINE__);
}

Support::AutoPtr<DSI::IColumns> AEQueryOperation::GetColumnsView() {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    const uint16_t count = GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        columns->AddColumn(Support::AutoPtr<DSI::IColumn>(new AEColumnHolder(GetColumn(i))));
    }
    return columns;
}

Support::AutoPtr<DSI::IColumns> AEQueryOperation::GetColumnsViewForIndexes(
    const std::vector<uint16_t>& indexes) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (uint16_t index : indexes) {
        columns->AddColumn(Support::AutoPtr<DSI::IColumn>(new AEColumnHolder(GetColumn(index))));
    }
    return columns;
}

bool AEQueryOperation::FindColumn(const Support::orvex_wstring& name, uint16_t& out_index,
                                  bool caseSensitive) {
    if (name.GetLength() == 0) {
        ThrowSEInvalidArgument(kAEQueryOperationUnit, __LINE__);
    }
    const uint16_t count = GetColumnCount();
    Support::orvex_wstring columnName;
    for (uint16_t i = 0; i < count; ++i) {
        GetColumn(i)->GetName(columnName);
        if (!columnName.IsNull() && name.IsEqual(columnName, caseSensitive)) {
            out_index = i;
            return true;
        }
    }
    return false;
}

void AEQueryOperation::RebindColumnHolders(DSI::IColumns* columns) {
    const uint16_t count = columns->GetColumnCount();
    for (uint16_t i = 0; i < count; ++i) {
        static_cast<AEColumnHolder*>(columns->GetColumn(i))->SetColumn(GetColumn(i));
    }
}

}  // namespace Orvex::SQLEngine
