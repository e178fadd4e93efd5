#include "SQLEngine/AETree/AEQueryOperation.h"

#include <cstddef>
#include <string>

#include "DSI/BadColumnException.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/AETree/AEInlineBufferT.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/ILogger.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEQueryOperationUnit = "AETree\\AEQueryOperation";

// Columns lent by the tree, in the order asked. It owns only its list, and an INSERT names few enough
// columns for the list to sit in the view itself: the targets are chosen once per statement, and a
// holder object or list per statement cost an allocation each.
class AEQueryOperationColumnsView : public DSI::IColumns {
public:
    void Add(DSI::IColumn* column) { m_columns.PushBack(column); }

    DSI::IColumn* GetColumn(uint16_t in_index) override {
        if (in_index >= m_columns.GetSize()) {
            throw DSI::BadColumnException(u"InvalidColumnNum",
                                          {Support::orvex_wstring(std::to_string(in_index))}, -1, -1);
        }
        return m_columns[in_index];
    }

    uint16_t GetColumnCount() override { return static_cast<uint16_t>(m_columns.GetSize()); }

    void LogColumns(Support::ILogger* in_logger) override {
        if (in_logger == nullptr || in_logger->GetLogLevel() < Support::LOG_TRACE) {
            return;
        }
        in_logger->LogFunctionEntrance("Orvex::SQLEngine", "AEQueryOperation", "LogColumns");
        for (std::size_t i = 0; i < m_columns.GetSize(); ++i) {
            m_columns[i]->LogColumn(in_logger);
        }
    }

private:
    AEInlineBufferT<DSI::IColumn*, 8> m_columns;
};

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

Support::AutoPtr<DSI::IColumns> AEQueryOperation::GetColumnsViewForIndexes(const uint16_t* indexes,
                                                                           std::size_t count) {
    Support::AutoPtr<AEQueryOperationColumnsView> columns(new AEQueryOperationColumnsView());
    for (std::size_t i = 0; i < count; ++i) {
        columns->Add(GetColumn(indexes[i]));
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
