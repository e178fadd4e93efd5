#include "SQLEngine/ETree/Value/ETDistinctValueStore.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/TemporaryTable/ETKeyColumnInfo.h"
#include "SQLEngine/TemporaryTable/ETKeySet.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETDistinctValueStoreUnit = "ETree\\Value\\ETDistinctValueStore";

}  // namespace

// The long values of a group, sorted and walked as the table's distinct traversal walks its rows, under
// the comparator a key set chooses for the column.
class ETDistinctValueStore::LongValues {
public:
    LongValues(const Support::SqlTypeMetadata& type, const DSI::DSICollation& collation,
               DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation)
        : m_type(type), m_keySet({ETKeyColumnInfo{0, &m_type, collation, true}}, provider, nullCollation) {}

    void Append() { m_values.emplace_back(); }

    bool Write(Support::SqlData* value, uint64_t offset) {
        std::string& bytes = m_values.back();
        bytes.resize(static_cast<std::size_t>(offset));
        if (!value->IsNull() && value->GetLength() != 0) {
            bytes.append(static_cast<const char*>(value->GetBuffer()), value->GetLength());
        }
        return true;
    }

    void Sort() {
        std::sort(m_values.begin(), m_values.end(),
                  [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
        m_position = kNotPositioned;
    }

    bool MoveNext() {
        if (m_position == kNotPositioned) {
            m_position = 0;
            return !m_values.empty();
        }
        const std::size_t previous = m_position;
        while (m_position < m_values.size() && ++m_position < m_values.size()) {
            if (Compare(m_values[previous], m_values[m_position]) != 0) {
                return true;
            }
        }
        m_position = m_values.size();
        return false;
    }

    bool Retrieve(ETDataRequest& request) {
        const std::string& bytes = m_values[m_position];
        const std::size_t offset =
            std::min(bytes.size(), static_cast<std::size_t>(std::max<int64_t>(request.GetOffset(), 0)));
        std::size_t length = bytes.size() - offset;
        const bool more =
            request.GetMaxSize() >= 0 && length > static_cast<std::size_t>(request.GetMaxSize());
        if (more) {
            length = static_cast<std::size_t>(request.GetMaxSize());
        }
        Support::SqlData* data = request.GetSqlData();
        data->SetNull(false);
        data->SetLength(static_cast<uint32_t>(length));
        if (length != 0) {
            std::memcpy(data->GetBuffer(), bytes.data() + offset, length);
        }
        return more;
    }

    void Clear() {
        m_values.clear();
        m_position = kNotPositioned;
    }

private:
    static constexpr std::size_t kNotPositioned = static_cast<std::size_t>(-1);

    int32_t Compare(const std::string& a, const std::string& b) const {
        return m_keySet.GetEntries()[0].m_comparator->Compare(a.data(), static_cast<uint32_t>(a.size()),
                                                              b.data(), static_cast<uint32_t>(b.size()));
    }

    Support::SqlTypeMetadata m_type;
    ETKeySet m_keySet;
    std::vector<std::string> m_values;
    std::size_t m_position = kNotPositioned;
};

ETDistinctValueStore::ETDistinctValueStore(const Support::SqlTypeMetadata& argumentMetadata,
                                           const DSI::DSICollation& argumentCollation,
                                           uint32_t argumentColumnSize, uint8_t bytesPerChar,
                                           uint64_t blockSize, uint32_t blockCount,
                                           const SECancelFlag* cancelFlag, DSIExtDataEngineContext& context)
    : m_sortSpecs{SortSpec{0, 1}}, m_cancelFlag(cancelFlag) {
    if (argumentMetadata.IsLong()) {
        m_longValues.reset(new LongValues(argumentMetadata, argumentCollation,
                                          context.GetCustomBehaviorProvider(), GetNullCollation(context)));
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
