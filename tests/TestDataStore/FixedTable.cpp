#include "TestDataStore/FixedTable.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "DSI/DSIDataUtilities.h"
#include "DSI/IColumn.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::TestDataStore {

namespace {

constexpr int16_t kWVarChar = -9;

}  // namespace

FixedTable::FixedTable(const char16_t* in_name, std::vector<ColumnSpec> in_columns,
                       const std::vector<std::vector<const char16_t*>>& in_rows)
    : m_name(in_name), m_columns(std::move(in_columns)) {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns = MakeColumns();
    for (uint16_t c = 0; c < columns->GetColumnCount(); ++c) {
        // Cells share the column's description, which must outlive them.
        m_types.push_back(Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(
            m_columns[c].sqlType, false, 0));
        *m_types.back() = *columns->GetColumn(c)->GetMetadata();
    }
    for (const std::vector<const char16_t*>& texts : in_rows) {
        if (texts.size() != m_columns.size()) {
            throw std::invalid_argument("row width differs from the column count");
        }
        std::vector<Cell> row;
        for (size_t c = 0; c < texts.size(); ++c) {
            row.push_back(Convert(m_columns[c], *m_types[c], texts[c]));
        }
        m_rows.push_back(std::move(row));
    }
}

FixedTable::~FixedTable() = default;

FixedTable::Cell FixedTable::Convert(const ColumnSpec& in_column, Support::SqlTypeMetadata& in_type,
                                     const char16_t* in_text) {
    Cell cell;
    if (in_text == nullptr) {
        return cell;
    }
    cell.isNull = false;
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetInstance();
    if (types.IsAnyCharacterType(in_column.sqlType)) {
        cell.text = in_text;
        return cell;
    }
    if (types.IsBinaryType(in_column.sqlType)) {
        const std::string hex = Support::orvex_wstring(in_text).GetAsEncodedString(Support::ENC_UTF8);
        cell.bytes.resize(hex.size() / 2);
        DSI::HexToBinary(hex.data(), hex.size(), reinterpret_cast<unsigned char*>(cell.bytes.data()));
        return cell;
    }
    Support::AutoPtr<Support::SqlTypeMetadata> textType =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(kWVarChar, false, 0);
    Support::AutoPtr<Support::SqlData> source =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(textType.get());
    const Support::orvex_wstring text(in_text);
    DSI::CopyWideStringToSqlData(&text, source.get(), 0, -1);
    cell.value = Support::SqlDataFactory::GetInstance().CreateNewSqlData(&in_type);
    Support::AutoPtr<Support::ISqlToSqlConverter> converter =
        Support::SqlConverterFactory::GetInstance().CreateSqlToSqlConverter(*source, *cell.value, nullptr);
    if (Support::AutoPtr<Support::ConversionResult> result = converter->Convert(*source, *cell.value)) {
        throw std::invalid_argument("test value " + text.GetAsEncodedString(Support::ENC_UTF8) +
                                    " does not convert exactly to its column's type: " +
                                    result->GetMessageKey().GetAsEncodedString(Support::ENC_UTF8));
    }
    return cell;
}

bool FixedTable::ReadCell(int64_t in_row, uint16_t in_column, Support::SqlData* io_data, int64_t in_offset,
                          int64_t in_maxSize) {
    const Cell& cell = m_rows.at(static_cast<size_t>(in_row)).at(in_column);
    if (cell.isNull) {
        io_data->SetNull(true);
        return false;
    }
    io_data->SetNull(false);
    if (!cell.text.IsNull()) {
        return DSI::CopyWideStringToSqlData(&cell.text, io_data, in_offset, in_maxSize);
    }
    if (cell.value) {
        std::memcpy(io_data->GetBuffer(), cell.value->GetBuffer(), cell.value->GetLength());
        return false;
    }
    return DSI::CopyCharStringToSqlData(cell.bytes, io_data, in_offset, in_maxSize);
}

}  // namespace Orvex::TestDataStore
