#include "Driver/DataEngine/SOColumnFactory.h"

#include "DSI/IColumn.h"
#include "Driver/Core/SOHiveResultSetUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SparkODBC {

Support::AutoPtr<DSI::IColumn> SOColumnFactory::CreateColumn(
    const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
    const Support::orvex_wstring& tableName, const Support::orvex_wstring& columnName,
    const Support::orvex_wstring& typeName, const std::vector<Support::orvex_wstring>& typeParameters,
    int16_t nullability) {
    Support::AutoPtr<DSI::IColumn> column = DSIExtColumnFactory::CreateColumn(
        catalogName, schemaName, tableName, columnName, typeName, typeParameters, nullability);
    Support::SqlTypeMetadata& type = *column->GetMetadata();
    if (typeName.IsEqual(Support::orvex_wstring(u"VARCHAR"), false)) {
        type.SetTypeVariant(1);
    }
    SOHiveResultSetUtilities::SetHiveTypeNames(type);
    return column;
}

}  // namespace Orvex::SparkODBC
