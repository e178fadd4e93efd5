#include "ODBC/ConnectionAttributeCatalogue.h"

#include <sql.h>
#include <sqlext.h>

#include "ODBC/AttributeCatalogueEntry.h"

namespace Orvex::ODBC {
namespace {

enum ConnectionAttributeCatalogueCategory : unsigned {
    kPassedOn = 0,
    kStoredLocally = 1u << 0,
    kConnectionAttributeCatalogueReadOnly = 1u << 1,
};

// Sorted by attribute for the binary search.
constexpr AttributeCatalogueEntry kConnectionAttributeCatalogueAttributes[] = {
    {SQL_ATTR_ASYNC_ENABLE, Support::ATTR_UINT_NATIVE, kStoredLocally},
    {SQL_ATTR_ACCESS_MODE, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_AUTOCOMMIT, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_LOGIN_TIMEOUT, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_TXN_ISOLATION, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_CURRENT_CATALOG, Support::ATTR_WSTRING, kPassedOn},
    {SQL_ATTR_QUIET_MODE, Support::ATTR_UINT_NATIVE, kPassedOn},
    {SQL_ATTR_PACKET_SIZE, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_CONNECTION_TIMEOUT, Support::ATTR_UINT32, kPassedOn},
    {SQL_ATTR_ANSI_APP, Support::ATTR_INT32, kPassedOn},
    {SQL_ATTR_CONNECTION_DEAD, Support::ATTR_UINT32, kConnectionAttributeCatalogueReadOnly},
    {SQL_ATTR_AUTO_IPD, Support::ATTR_UINT32, kConnectionAttributeCatalogueReadOnly},
    {SQL_ATTR_METADATA_ID, Support::ATTR_UINT32, kStoredLocally},
};
static_assert(sizeof(kConnectionAttributeCatalogueAttributes) /
                  sizeof(kConnectionAttributeCatalogueAttributes[0]) ==
              13);

static_assert(IsSortedByAttribute(kConnectionAttributeCatalogueAttributes),
              "the connection attribute table must stay sorted");

bool ConnectionAttributeCatalogueHas(SQLINTEGER attribute, unsigned category) {
    return HasAttributeCategory(kConnectionAttributeCatalogueAttributes, attribute, category);
}

}  // namespace

bool ConnectionAttributeCatalogue::IsKnown(SQLINTEGER attribute) {
    return FindAttributeEntry(kConnectionAttributeCatalogueAttributes, attribute) != nullptr;
}

Support::AttributeDataType ConnectionAttributeCatalogue::GetValueType(SQLINTEGER attribute) {
    return GetAttributeValueType(kConnectionAttributeCatalogueAttributes, attribute);
}

bool ConnectionAttributeCatalogue::IsReadOnly(SQLINTEGER attribute) {
    return ConnectionAttributeCatalogueHas(attribute, kConnectionAttributeCatalogueReadOnly);
}

bool ConnectionAttributeCatalogue::IsStoredLocally(SQLINTEGER attribute) {
    return ConnectionAttributeCatalogueHas(attribute, kStoredLocally);
}

}  // namespace Orvex::ODBC
