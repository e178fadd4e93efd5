#include "SQLEngine/ETree/Value/ETDistinctValueStore.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETLongDistinctValues.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDistinctValueStoreUnit = "ETree\\Value\\ETDistinctValueStore";

}  // namespace

ETDistinctValueStore::ETDistinctValueStore(const Support::SqlTypeMetadata& argumentMetadata,
                                           const DSI::DSICollation& argumentCollation,
                                           uint32_t argumentColumnSize, uint8_t bytesPerChar,
                                           uint64_t blockSize, uint32_t blockCount,
                                           const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context)
    : m_sortSpecs{SortSpec{0, 1}}, m_cancelFlag(cancelFlag) {
    if (argumentMetadata.IsLong()) {
        m_longValues.reset(new ETLongDistinctValues(argumentMetadata, argumentCollation,
                                                    context.GetCustomBehaviorProvider(),
                                                    GetNullCollation(context), m_cancelFlag));
        return;
    }
    Support::AutoPtr<Support::SqlTypeMetadata> type(new Support::SqlTypeMetadata(argumentMetadata));
    Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata);
    record->m_collation = argumentCollation;
    record->m_length = argumentColumnSize;
    m_columns.reset(new DSI::DSIResultSetColumns);
    m_columns->AddColumn(
        Support::AutoPtr<DSI::IColumn>(new DSI::DSIResultSetColumn(std::move(type), std::move(record))));
    Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(m_columns.get(), nullptr, false));
    m_table.reset(new ETSortedTemporaryTable(m_sortSpecs, std::move(info), nullptr, bytesPerChar, blockSize,
                                             blockCount, m_cancelFlag, context.GetCustomBehaviorProvider(),
                                             GetNullCollation(context)));
    m_table->SetMoveMode(SORTED_MOVE_DISTINCT);
}

ETDistinctValueStore::~ETDistinctValueStore() {
    // The table goes before the columns that describe it.
    m_table.reset();
}

void ETDistinctValueStore::BeginWrite() {
    m_isSorted = false;
    if (m_longValues) {
        m_longValues->Append();
    } else {
        m_table->AppendRow(true);
    }
    m_mode = MODE_WRITING;
}

bool ETDistinctValueStore::WriteData(Support::SqlData* value, uint64_t offset) {
    if (m_mode != MODE_WRITING) {
        ThrowSEInvalidOperation("WriteData", kETDistinctValueStoreUnit, __LINE__);
    }
    return m_longValues ? m_longValues->Write(value, offset) : m_table->WriteData(0, value, offset);
}

bool ETDistinctValueStore::MoveNext() {
    CheckOperationCanceled(*m_cancelFlag);
    if (!m_isSorted) {
        if (m_longValues) {
            m_longValues->Sort();
        } else {
            m_table->Sort();
        }
        m_isSorted = true;
    }
    m_mode = MODE_READING;
    return m_longValues ? m_longValues->MoveNext() : m_table->Move(2, 0);
}

bool ETDistinctValueStore::RetrieveValue(ETDataRequest& request) {
    if (m_mode != MODE_READING) {
        ThrowSEInvalidOperation("RetrieveValue", kETDistinctValueStoreUnit, __LINE__);
    }
    if (m_longValues) {
        return m_longValues->Retrieve(request);
    }
    return m_table->RetrieveData(0, request.GetSqlData(), request.GetOffset(), request.GetMaxSize());
}

void ETDistinctValueStore::Reset() {
    m_mode = MODE_IDLE;
    m_isSorted = false;
    if (m_longValues) {
        m_longValues->Clear();
    } else {
        m_table->CloseCursor();
    }
}

}  // namespace Orvex::SQLEngine
