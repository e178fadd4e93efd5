#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DSI/DSIException.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/ETTemporaryTableInfo.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {

constexpr uint8_t kDSIExtSortedResultSetBytesPerCharacter = 2;
constexpr uint64_t kBlockBytes = 1048576;
constexpr uint64_t kResidentBlocks = 8;
// Rows read from the source between two looks at the cancel flag.
constexpr uint64_t kRowsPerCancelCheck = 256;

bool IsVariable(const Support::SqlTypeMetadata& type) {
    return type.IsCharacter() || type.IsWideCharacter() || type.IsBinary();
}

// The source's rows as read, each cell a flag byte (0 NULL) and, for a value, its 32-bit length and
// bytes: nothing is reserved for room a value does not use.
class StagedRows {
public:
    void Put(Support::SqlData& value) {
        if (value.IsNull()) {
            m_bytes.push_back(0);
            return;
        }
        const uint32_t length = value.GetLength();
        const size_t at = m_bytes.size();
        m_bytes.resize(at + 1 + sizeof(length) + length);
        m_bytes[at] = 1;
        std::memcpy(&m_bytes[at + 1], &length, sizeof(length));
        if (length != 0) {
            std::memcpy(&m_bytes[at + 1 + sizeof(length)], value.GetBuffer(), length);
        }
    }

    // The next cell into the value, in the order Put stored them.
    void Take(Support::SqlData& value, bool isVariable) {
        const bool isNull = m_bytes[m_read] == 0;
        ++m_read;
        value.SetNull(isNull);
        if (isNull) {
            return;
        }
        uint32_t length = 0;
        std::memcpy(&length, &m_bytes[m_read], sizeof(length));
        m_read += sizeof(length);
        if (isVariable) {
            value.SetLength(length);
        }
        if (length != 0) {
            std::memcpy(value.GetBuffer(), &m_bytes[m_read], std::min(length, value.GetLength()));
        }
        m_read += length;
    }

    void Release() { std::vector<uint8_t>().swap(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_read = 0;
};

}  // namespace

// A source column as the sorted store lays it out: the declared size replaced by what the longest
// stored value needs, in the column's own unit; everything else is the source column's.
class DSIExtSortedResultSet::SizedColumns : public DSI::IColumns {
public:
    explicit SizedColumns(DSI::IColumns& source) {
        const uint16_t count = source.GetColumnCount();
        m_columns.reserve(count);
        for (uint16_t i = 0; i < count; ++i) {
            m_columns.emplace_back(new Column(*source.GetColumn(i)));
        }
    }

    // A value of the column's bytes was stored.
    void Measure(uint16_t index, uint32_t bytes) {
        Column& column = *m_columns[index];
        column.m_maxBytes = std::max(column.m_maxBytes, bytes);
    }

    DSI::IColumn* GetColumn(uint16_t index) override { return m_columns[index].get(); }
    uint16_t GetColumnCount() override { return static_cast<uint16_t>(m_columns.size()); }
    void LogColumns(Support::ILogger* logger) override {
        for (Support::AutoPtr<Column>& column : m_columns) {
            column->LogColumn(logger);
        }
    }

private:
    class Column : public DSI::IColumn {
    public:
        // A long type would keep only a row's first bytes in the store; the variable type of the same
        // family keeps the whole value, sized like the others.
        explicit Column(DSI::IColumn& source) : m_source(&source) {
            const Support::SqlTypeMetadata& type = *source.GetMetadata();
            if (const int16_t inRowType = InRowType(type.GetSqlType()); inRowType != type.GetSqlType()) {
                m_inRowType = Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
                    inRowType, type.IsUnsigned(), type.GetAttachedBuffer());
                m_inRowType->SetEncoding(type.GetEncoding());
            }
        }

        uint32_t GetColumnSize() override {
            const Support::SqlTypeMetadata& type = *m_source->GetMetadata();
            if (!type.IsWideCharacter()) {
                return IsVariable(type) ? m_maxBytes : m_source->GetColumnSize();
            }
            const auto unit = static_cast<uint32_t>(
                std::max(1, Support::EncodingInfo::GetNumBytesInCodeUnit(type.GetEncoding())));
            return m_maxBytes / unit + (m_maxBytes % unit != 0 ? 1 : 0);
        }
        int32_t GetSearchable() override { return m_source->GetSearchable(); }
        void GetLabel(Support::orvex_wstring& label) override { m_source->GetLabel(label); }
        void GetName(Support::orvex_wstring& name) override { m_source->GetName(name); }
        const Support::orvex_wstring& ReadName() override { return m_source->ReadName(); }
        void GetTableName(Support::orvex_wstring& name) override { m_source->GetTableName(name); }
        void GetCatalogName(Support::orvex_wstring& name) override { m_source->GetCatalogName(name); }
        void GetSchemaName(Support::orvex_wstring& name) override { m_source->GetSchemaName(name); }
        Support::SqlTypeMetadata* GetMetadata() override {
            return m_inRowType ? m_inRowType.get() : m_source->GetMetadata();
        }
        DSI::DSIColumnMetadata* GetColumnMetadata() override { return m_source->GetColumnMetadata(); }
        int32_t GetUpdatable() override { return m_source->GetUpdatable(); }
        void LogColumn(Support::ILogger* logger) override { m_source->LogColumn(logger); }
        bool IsAutoUnique() override { return m_source->IsAutoUnique(); }
        bool IsCaseSensitive() override { return m_source->IsCaseSensitive(); }
        int32_t IsNullable() override { return m_source->IsNullable(); }
        bool IsUnnamed() override { return m_source->IsUnnamed(); }
        bool IsSortable() override { return m_source->IsSortable(); }
        int32_t GetCollatingCoercibility() override { return m_source->GetCollatingCoercibility(); }
        DSI::DSICollation* GetCollatingSequence() override { return m_source->GetCollatingSequence(); }

        uint32_t m_maxBytes = 0;

    private:
        static int16_t InRowType(int16_t sqlType) {
            switch (sqlType) {
            case -1:  // LONGVARCHAR
                return 12;
            case -10:  // WLONGVARCHAR
                return -9;
            case -4:  // LONGVARBINARY
                return -3;
            default:
                return sqlType;
            }
        }

        DSI::IColumn* m_source;
        Support::AutoPtr<Support::SqlTypeMetadata> m_inRowType;
    };

    std::vector<Support::AutoPtr<Column>> m_columns;
};

DSIExtSortedResultSet::DSIExtSortedResultSet(Support::AutoPtr<DSI::IResult>& io_source,
                                             const std::vector<SortSpec>& sortKeys,
                                             DSIExtCustomBehaviorProvider* provider, uint32_t nullCollation,
                                             const SECancelFlag* cancelFlag)
    : m_cancelFlag(cancelFlag != nullptr ? cancelFlag : &m_ownCancelFlag) {
    if (!io_source) {
        ThrowSEInvalidArgument("DSIExtSortedResultSet", 39);
    }
    m_source = std::move(io_source);
    DSI::IColumns* columns = m_source->GetSelectColumns();
    m_sizedColumns.reset(new SizedColumns(*columns));
    const uint16_t count = columns->GetColumnCount();
    std::vector<Support::AutoPtr<Support::SqlData>> values;
    std::vector<bool> isVariable;
    values.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        m_source->SetDataNeeded(i, true);
        Support::SqlTypeMetadata* type = columns->GetColumn(i)->GetMetadata();
        values.push_back(Support::SqlDataFactory::GetInstance().CreateNewSqlData(type));
        isVariable.push_back(IsVariable(*type));
    }
    // The layout needs every value's size before the first row is stored, so the rows wait compactly
    // until the source is read.
    StagedRows staged;
    uint64_t rows = 0;
    while (m_source->Move(DSI::FETCH_NEXT, 1)) {
        if (++rows % kRowsPerCancelCheck == 0) {
            CheckOperationCanceled(*m_cancelFlag);
        }
        for (uint16_t i = 0; i < count; ++i) {
            Support::SqlData* value = values[i].get();
            value->SetNull(false);
            m_source->RetrieveData(i, value, 0, -1);
            staged.Put(*value);
            if (isVariable[i] && !value->IsNull()) {
                m_sizedColumns->Measure(i, value->GetLength());
            }
        }
    }
    m_source->CloseCursor();
    CheckOperationCanceled(*m_cancelFlag);

    Support::AutoPtr<ETTemporaryTableInfo> info(
        new ETTemporaryTableInfo(m_sizedColumns.get(), nullptr, false));
    m_sortedTable.reset(new ETSortedTemporaryTable(sortKeys, std::move(info), nullptr,
                                                   kDSIExtSortedResultSetBytesPerCharacter, kBlockBytes,
                                                   kResidentBlocks, m_cancelFlag, provider, nullCollation));
    for (uint64_t row = 0; row < rows; ++row) {
        if ((row + 1) % kRowsPerCancelCheck == 0) {
            CheckOperationCanceled(*m_cancelFlag);
        }
        m_sortedTable->AppendRow(true);
        for (uint16_t i = 0; i < count; ++i) {
            Support::SqlData* value = values[i].get();
            staged.Take(*value, isVariable[i]);
            m_sortedTable->WriteData(i, value, 0);
        }
    }
    staged.Release();
    m_sortedTable->Sort();
}

DSIExtSortedResultSet::~DSIExtSortedResultSet() = default;

void DSIExtSortedResultSet::CloseCursor() {
    m_sortedTable->CloseCursor();
}

void DSIExtSortedResultSet::SetDataNeeded(uint16_t column, bool isNeeded) {
    m_sortedTable->SetDataNeeded(column, isNeeded);
}

bool DSIExtSortedResultSet::GetDataNeeded(uint16_t column) {
    return m_sortedTable->GetDataNeeded(column);
}

bool DSIExtSortedResultSet::RetrieveData(uint16_t column, Support::SqlData* io_data, int64_t offset,
                                         int64_t maxSize) {
    return m_sortedTable->RetrieveData(column, io_data, offset, maxSize);
}

bool DSIExtSortedResultSet::MarkCell(uint16_t /*column*/) {
    return false;
}

int32_t DSIExtSortedResultSet::GetResultType() {
    return DSI::RESULT_TYPE_ROW_SET;
}

bool DSIExtSortedResultSet::HasRowCount() {
    return m_sortedTable->HasRowCount();
}

int64_t DSIExtSortedResultSet::GetRowCount() {
    return m_sortedTable->GetRowCount();
}

DSI::IColumns* DSIExtSortedResultSet::GetSelectColumns() {
    return m_source->GetSelectColumns();
}

void DSIExtSortedResultSet::SetCursorType(uint32_t cursorType) {
    if (cursorType != DSI::CURSOR_TYPE_FORWARD_ONLY) {
        throw DSI::DSIException(u"CursorTypeNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(cursorType)});
    }
}

void DSIExtSortedResultSet::SetFetchRowsetSize(uint64_t /*rowsetSize*/) {}

bool DSIExtSortedResultSet::Move(uint32_t direction, int64_t offset) {
    if (!m_hasMoved) {
        m_hasMoved = true;
        direction = DSI::FETCH_FIRST;
        offset = 0;
    }
    return m_sortedTable->Move(direction, offset);
}

}  // namespace Orvex::SQLEngine
