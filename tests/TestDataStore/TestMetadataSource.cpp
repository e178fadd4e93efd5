#include "TestDataStore/TestMetadataSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "DSI/DSIDataUtilities.h"
#include "DSI/IColumn.h"
#include "DSI/IResult.h"
#include "DSI/MetadataColumnTag.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "TestDataStore/TestTable.h"
#include "TestDataStore/TestTables.h"

namespace Orvex::TestDataStore {

namespace {

template <class T>
void StoreNumber(Support::SqlData* io_data, int64_t in_number) {
    const T value = static_cast<T>(in_number);
    std::memcpy(io_data->GetBuffer(), &value, sizeof value);
}

const char16_t* TypeName(int16_t in_sqlType) {
    struct Name {
        int16_t type;
        const char16_t* name;
    };
    static constexpr Name kNames[] = {
        {-11, u"GUID"},
        {-10, u"WLONGVARCHAR"},
        {-9, u"WVARCHAR"},
        {-8, u"WCHAR"},
        {-7, u"BIT"},
        {-6, u"TINYINT"},
        {-5, u"BIGINT"},
        {-4, u"LONGVARBINARY"},
        {-3, u"VARBINARY"},
        {-2, u"BINARY"},
        {-1, u"LONGVARCHAR"},
        {1, u"CHAR"},
        {2, u"NUMERIC"},
        {3, u"DECIMAL"},
        {4, u"INTEGER"},
        {5, u"SMALLINT"},
        {7, u"REAL"},
        {8, u"DOUBLE"},
        {12, u"VARCHAR"},
        {91, u"DATE"},
        {92, u"TIME"},
        {93, u"TIMESTAMP"},
        {107, u"INTERVAL YEAR TO MONTH"},
        {110, u"INTERVAL DAY TO SECOND"},
    };
    for (const Name& entry : kNames) {
        if (entry.type == in_sqlType) {
            return entry.name;
        }
    }
    return u"UNKNOWN";
}

}  // namespace

TestMetadataSource::TestMetadataSource(const DSI::DSIMetadataRestrictions& in_restrictions,
                                       std::vector<Row> in_rows)
    : DSIMetadataSource(in_restrictions), m_rows(std::move(in_rows)) {}

bool TestMetadataSource::GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                                     int64_t in_maxSize) {
    const Row& row = m_rows.at(static_cast<size_t>(m_cursor.GetPosition()));
    const auto found = row.find(in_tag);
    if (found == row.end()) {
        io_data->SetNull(true);
        return false;
    }
    if (found->second.isText) {
        return DSI::CopyWideStringToSqlData(&found->second.text, io_data, in_offset, in_maxSize);
    }
    io_data->SetNull(false);
    switch (io_data->GetLength()) {
    case 1:
        StoreNumber<int8_t>(io_data, found->second.number);
        break;
    case 2:
        StoreNumber<int16_t>(io_data, found->second.number);
        break;
    case 8:
        StoreNumber<int64_t>(io_data, found->second.number);
        break;
    default:
        StoreNumber<int32_t>(io_data, found->second.number);
        break;
    }
    return false;
}

bool TestMetadataSource::Move(uint32_t in_direction, int64_t in_offset) {
    return m_cursor.Move(static_cast<int64_t>(m_rows.size()), in_direction, in_offset);
}

std::vector<TestMetadataSource::Row> TestMetadataSource::TableRows() {
    // Ordered by name, as SQLTables orders its rows.
    std::vector<TestTable*> tables = TestTables::GetInstance().GetAll();
    std::sort(tables.begin(), tables.end(), [](const TestTable* left, const TestTable* right) {
        return std::u16string(left->GetName()) < std::u16string(right->GetName());
    });
    std::vector<Row> rows;
    for (TestTable* table : tables) {
        rows.push_back({{DSI::DSI_TABLE_NAME, table->GetName()}, {DSI::DSI_TABLE_TYPE, u"TABLE"}});
    }
    return rows;
}

std::vector<TestMetadataSource::Row> TestMetadataSource::ColumnRows() {
    std::vector<Row> rows;
    for (TestTable* table : TestTables::GetInstance().GetAll()) {
        Support::AutoPtr<DSI::DSIResultSetColumns> columns = table->MakeColumns();
        for (uint16_t c = 0; c < columns->GetColumnCount(); ++c) {
            const ColumnSpec& spec = table->GetColumnSpecs()[c];
            Support::SqlTypeMetadata* type = columns->GetColumn(c)->GetMetadata();
            Row row{{DSI::DSI_TABLE_NAME, table->GetName()},
                    {DSI::DSI_COLUMN_NAME, spec.name},
                    {DSI::DSI_DATA_TYPE, spec.sqlType},
                    {DSI::DSI_TYPE_NAME, TypeName(spec.sqlType)},
                    {DSI::DSI_COLUMN_SIZE, static_cast<int64_t>(type->GetColumnSize(spec.length))},
                    {DSI::DSI_NULLABLE, spec.nullable ? 1 : 0},
                    {DSI::DSI_SQL_DATA_TYPE, type->GetVerboseType()},
                    {DSI::DSI_ORDINAL_POSITION, c + 1},
                    {DSI::DSI_IS_NULLABLE, spec.nullable ? u"YES" : u"NO"}};
            if (spec.scale != 0) {
                row.emplace(DSI::DSI_DECIMAL_DIGITS, spec.scale);
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<TestMetadataSource::Row> TestMetadataSource::TypeInfoRows() {
    std::vector<int16_t> seen;
    std::vector<Row> rows;
    for (TestTable* table : TestTables::GetInstance().GetAll()) {
        for (const ColumnSpec& spec : table->GetColumnSpecs()) {
            if (std::find(seen.begin(), seen.end(), spec.sqlType) != seen.end()) {
                continue;
            }
            seen.push_back(spec.sqlType);
            rows.push_back({{DSI::DSI_TYPE_NAME, TypeName(spec.sqlType)},
                            {DSI::DSI_DATA_TYPE, spec.sqlType},
                            {DSI::DSI_NULLABLE, 1},
                            {DSI::DSI_CASE_SENSITIVE, 0},
                            {DSI::DSI_SEARCHABLE, 3},
                            {DSI::DSI_FIXED_PREC_SCALE, 0}});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& left, const Row& right) {
        return left.at(DSI::DSI_DATA_TYPE).number < right.at(DSI::DSI_DATA_TYPE).number;
    });
    return rows;
}

}  // namespace Orvex::TestDataStore
