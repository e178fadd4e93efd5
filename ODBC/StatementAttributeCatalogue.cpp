#include "ODBC/StatementAttributeCatalogue.h"

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AttributeCatalogueEntry.h"

namespace Orvex::ODBC {
namespace {

using Support::ATTR_POINTER;
using Support::ATTR_UINT_NATIVE;

enum StatementAttributeCatalogueCategory : unsigned {
    kLocal = 1u << 0,
    kDataStore = 1u << 1,
    kStatementAttributeCatalogueReadOnly = 1u << 2,
    kDescriptorField = 1u << 3,
    kDescriptorHandle = 1u << 4,
    kNearestValue = 1u << 5,
};

// Sorted by attribute for the binary search. Keyset size, simulate cursor, get bookmark and the
// fetch bookmark pointer are deliberately absent: they belong to the data store as custom attributes.
constexpr AttributeCatalogueEntry kStatementAttributeCatalogueAttributes[] = {
    {SQL_ATTR_CURSOR_SENSITIVITY, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_CURSOR_SCROLLABLE, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_QUERY_TIMEOUT, ATTR_UINT_NATIVE, kDataStore | kNearestValue},
    {SQL_ATTR_MAX_ROWS, ATTR_UINT_NATIVE, kDataStore | kNearestValue},
    {SQL_ATTR_NOSCAN, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_MAX_LENGTH, ATTR_UINT_NATIVE, kDataStore | kNearestValue},
    {SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE, kLocal | kStatementAttributeCatalogueReadOnly},
    {SQL_ATTR_ROW_BIND_TYPE, ATTR_UINT_NATIVE, kDescriptorField},
    {SQL_ATTR_CURSOR_TYPE, ATTR_UINT_NATIVE, kLocal | kNearestValue},
    {SQL_ATTR_CONCURRENCY, ATTR_UINT_NATIVE, kLocal | kNearestValue},
    {SQL_ROWSET_SIZE, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_RETRIEVE_DATA, ATTR_UINT_NATIVE, kDataStore | kNearestValue},
    {SQL_ATTR_USE_BOOKMARKS, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_ROW_NUMBER, ATTR_UINT_NATIVE, kLocal | kStatementAttributeCatalogueReadOnly},
    {SQL_ATTR_ENABLE_AUTO_IPD, ATTR_UINT_NATIVE, kLocal},
    {SQL_ATTR_PARAM_BIND_OFFSET_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_PARAM_BIND_TYPE, ATTR_UINT_NATIVE, kDescriptorField},
    {SQL_ATTR_PARAM_OPERATION_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_PARAM_STATUS_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_PARAMS_PROCESSED_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_PARAMSET_SIZE, ATTR_UINT_NATIVE, kDescriptorField},
    {SQL_ATTR_ROW_BIND_OFFSET_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_ROW_OPERATION_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_ROW_STATUS_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_ROWS_FETCHED_PTR, ATTR_POINTER, kDescriptorField},
    {SQL_ATTR_ROW_ARRAY_SIZE, ATTR_UINT_NATIVE, kDescriptorField | kNearestValue},
    {SQL_ATTR_APP_ROW_DESC, ATTR_POINTER, kDescriptorHandle},
    {SQL_ATTR_APP_PARAM_DESC, ATTR_POINTER, kDescriptorHandle},
    {SQL_ATTR_IMP_ROW_DESC, ATTR_POINTER, kDescriptorHandle | kStatementAttributeCatalogueReadOnly},
    {SQL_ATTR_IMP_PARAM_DESC, ATTR_POINTER, kDescriptorHandle | kStatementAttributeCatalogueReadOnly},
    {SQL_ATTR_METADATA_ID, ATTR_UINT_NATIVE, kLocal},
};
static_assert(sizeof(kStatementAttributeCatalogueAttributes) /
                  sizeof(kStatementAttributeCatalogueAttributes[0]) ==
              31);
static_assert(IsSortedByAttribute(kStatementAttributeCatalogueAttributes),
              "the statement attribute table must stay sorted");

bool StatementAttributeCatalogueHas(SQLINTEGER attribute, unsigned category) {
    return HasAttributeCategory(kStatementAttributeCatalogueAttributes, attribute, category);
}

}  // namespace

bool StatementAttributeCatalogue::IsKnown(SQLINTEGER attribute) {
    return FindAttributeEntry(kStatementAttributeCatalogueAttributes, attribute) != nullptr;
}

Support::AttributeDataType StatementAttributeCatalogue::GetValueType(SQLINTEGER attribute) {
    return GetAttributeValueType(kStatementAttributeCatalogueAttributes, attribute);
}

bool StatementAttributeCatalogue::IsLocalAttribute(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kLocal);
}

bool StatementAttributeCatalogue::IsDataStoreAttribute(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kDataStore);
}

bool StatementAttributeCatalogue::IsReadOnly(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kStatementAttributeCatalogueReadOnly);
}

bool StatementAttributeCatalogue::IsDescriptorFieldAttribute(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kDescriptorField);
}

bool StatementAttributeCatalogue::IsDescriptorHandleAttribute(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kDescriptorHandle);
}

bool StatementAttributeCatalogue::AllowsNearestValue(SQLINTEGER attribute) {
    return StatementAttributeCatalogueHas(attribute, kNearestValue);
}

}  // namespace Orvex::ODBC
