#include "SQLEngine/DSIExt/Metadata/DSIExtTypeNameMap.h"

#include <cstring>
#include <vector>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IDataEngine.h"
#include "DSI/IResult.h"
#include "DSI/MetadataTableID.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/Variant.h"

namespace Orvex::SQLEngine {

namespace {

constexpr uint16_t kDSIExtTypeNameMapTypeNameColumn = 0;
constexpr uint16_t kDSIExtTypeNameMapDataTypeColumn = 1;

// A cell shaped as the result's column, which outlives it.
Support::AutoPtr<Support::SqlData> MakeCell(DSI::IColumns& columns, uint16_t column) {
    return Support::SqlDataFactory::GetInstance().CreateNewSqlData(columns.GetColumn(column)->GetMetadata());
}

// Results only mark a cell NULL, never clear the mark: each read starts from a cleared cell.
void Read(DSI::IResult& result, uint16_t column, Support::SqlData& cell) {
    cell.SetNull(false);
    result.RetrieveData(column, &cell, 0, -1);
}

int16_t ReadCode(DSI::IResult& result, uint16_t column, Support::SqlData& cell) {
    Read(result, column, cell);
    int16_t code = 0;
    if (!cell.IsNull()) {
        std::memcpy(&code, cell.GetBuffer(), sizeof(code));
    }
    return code;
}

}  // namespace

DSIExtTypeNameMap::DSIExtTypeNameMap(DSI::IDataEngine& engine) {
    const std::vector<Support::Variant> allTypes{Support::Variant(static_cast<int16_t>(0))};
    Support::AutoPtr<DSI::IResult> result =
        engine.CreateCatalogResult(DSI::DSI_TYPE_INFO_METADATA, allTypes, Support::orvex_wstring(u"\\"),
                                   Support::orvex_wstring(u"\""), false);
    DSI::IColumns& columns = *result->GetSelectColumns();
    const auto userTypeColumn = static_cast<uint16_t>(columns.GetColumnCount() - 1);
    Support::AutoPtr<Support::SqlData> name = MakeCell(columns, kDSIExtTypeNameMapTypeNameColumn);
    Support::AutoPtr<Support::SqlData> sqlType = MakeCell(columns, kDSIExtTypeNameMapDataTypeColumn);
    Support::AutoPtr<Support::SqlData> userType = MakeCell(columns, userTypeColumn);
    while (result->Move(DSI::FETCH_NEXT, 0)) {
        Read(*result, kDSIExtTypeNameMapTypeNameColumn, *name);
        Support::orvex_wstring typeName;
        if (!name->IsNull()) {
            typeName = Support::orvex_wstring(name->GetBuffer(), static_cast<int32_t>(name->GetLength()),
                                              name->GetMetadata()->GetEncoding());
        }
        const int16_t code = ReadCode(*result, kDSIExtTypeNameMapDataTypeColumn, *sqlType);
        const auto variant = static_cast<uint16_t>(ReadCode(*result, userTypeColumn, *userType));
        m_byVariant[VariantKey(code, variant)] = typeName;
        m_byType[code] = typeName;
    }
}

Support::orvex_wstring DSIExtTypeNameMap::GetName(int16_t sqlType, int16_t typeVariant) const {
    auto found = m_byVariant.find(VariantKey(sqlType, static_cast<uint16_t>(typeVariant)));
    if (found == m_byVariant.end()) {
        return Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType);
    }
    return found->second;
}

Support::orvex_wstring DSIExtTypeNameMap::GetName(int16_t sqlType) const {
    auto found = m_byType.find(sqlType);
    if (found == m_byType.end()) {
        return Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType);
    }
    return found->second;
}

}  // namespace Orvex::SQLEngine
