#include "TestDataStore/TestTable.h"

#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::TestDataStore {

Support::AutoPtr<DSI::DSIResultSetColumns> TestTable::MakeColumns() const {
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    for (const ColumnSpec& spec : GetColumnSpecs()) {
        Support::AutoPtr<Support::SqlTypeMetadata> type =
            Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(spec.sqlType, false, 0);
        const Support::SqlDataTypeUtilities& kinds = Support::SqlDataTypeUtilities::GetInstance();
        if (kinds.IsCharacterOrBinaryType(spec.sqlType)) {
            type->SetLengthOrIntervalPrecision(spec.length);
        } else if (kinds.IsExactNumericType(spec.sqlType) && spec.length != 0) {
            type->SetPrecision(static_cast<int16_t>(spec.length));
            type->SetScale(spec.scale);
        } else if (spec.scale != 0) {
            // Fractional-second digits of times, timestamps and intervals with seconds.
            type->SetPrecision(spec.scale);
        }
        Support::AutoPtr<DSI::DSIColumnMetadata> record(new DSI::DSIColumnMetadata());
        record->m_name = spec.name;
        record->m_label = spec.name;
        record->m_tableName = GetName();
        record->m_isUnnamed = false;
        record->m_nullable = spec.nullable ? 1 : 0;
        record->m_length = spec.length;
        columns->AddColumn(Support::AutoPtr<DSI::DSIResultSetColumn>(
            new DSI::DSIResultSetColumn(std::move(type), std::move(record))));
    }
    return columns;
}

}  // namespace Orvex::TestDataStore
