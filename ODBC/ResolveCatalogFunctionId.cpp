#include "ODBC/ResolveCatalogFunctionId.h"

namespace Orvex::ODBC {

namespace {

bool IsEmpty(const Support::Variant& argument) {
    const Support::orvex_wstring& text = argument.GetWStringValue();
    return !text.IsNull() && text.GetLength() == 0;
}

bool IsAll(const Support::Variant& argument) {
    return argument.GetWStringValue() == Support::orvex_wstring(u"%");
}

}  // namespace

CatalogFunctionId ResolveCatalogFunctionId(CatalogFunctionId requested,
                                           const std::vector<Support::Variant>& arguments, bool metadataId) {
    if (requested != CATALOG_TABLES || metadataId || arguments.size() < 4) {
        return requested;
    }
    const Support::Variant& catalog = arguments[0];
    const Support::Variant& schema = arguments[1];
    const Support::Variant& table = arguments[2];
    if (IsAll(catalog) && IsEmpty(schema) && IsEmpty(table)) {
        return CATALOG_TABLES_CATALOGS;
    }
    if (IsAll(schema) && IsEmpty(catalog) && IsEmpty(table)) {
        return CATALOG_TABLES_SCHEMAS;
    }
    if (IsEmpty(catalog) && IsEmpty(schema) && IsEmpty(table) && IsAll(arguments[3])) {
        return CATALOG_TABLES_TABLE_TYPES;
    }
    return CATALOG_TABLES;
}

}  // namespace Orvex::ODBC
