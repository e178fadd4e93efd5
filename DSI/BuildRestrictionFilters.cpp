#include "DSI/BuildRestrictionFilters.h"

#include <cstddef>
#include <cstdint>

#include "DSI/DSIException.h"
#include "DSI/IDMetadataFilter.h"
#include "DSI/MetadataColumnTag.h"
#include "DSI/OAMetadataFilter.h"
#include "DSI/PVMetadataFilter.h"
#include "DSI/SmallIntMetadataFilter.h"
#include "DSI/VLMetadataFilter.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

namespace {

enum class Kind : uint8_t {
    OA,
    PV,
    ID,
    VL,
    SI,
    // SQLTables' catalog name: a pattern for ODBC 3 applications, an ordinary argument for ODBC 2 ones.
    CatalogByVersion,
    // SQLGetTypeInfo's data type: 0 (SQL_ALL_TYPES) asks for no filter.
    SIUnlessZero,
};

struct FilterRule {
    MetadataTableID id;
    uint8_t argument;
    Kind whenMetadataIdOff;
    Kind whenMetadataIdOn;
    MetadataColumnTag tag;
};

// In the order the filters are appended for each ID; the list forms 1 to 3 have none.
constexpr FilterRule kRules[] = {
    {DSI_TABLES_METADATA, 0, Kind::CatalogByVersion, Kind::ID, DSI_CATALOG_NAME},
    {DSI_TABLES_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_TABLES_METADATA, 2, Kind::PV, Kind::ID, DSI_TABLE_NAME},
    {DSI_TABLES_METADATA, 3, Kind::VL, Kind::VL, DSI_TABLE_TYPE},
    {DSI_TABLE_PRIVILEGES_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_TABLE_PRIVILEGES_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_TABLE_PRIVILEGES_METADATA, 2, Kind::PV, Kind::ID, DSI_TABLE_NAME},
    {DSI_COLUMNS_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_COLUMNS_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_COLUMNS_METADATA, 2, Kind::PV, Kind::ID, DSI_TABLE_NAME},
    {DSI_COLUMNS_METADATA, 3, Kind::PV, Kind::ID, DSI_COLUMN_NAME},
    {DSI_COLUMN_PRIVILEGES_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_COLUMN_PRIVILEGES_METADATA, 1, Kind::OA, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_COLUMN_PRIVILEGES_METADATA, 2, Kind::OA, Kind::ID, DSI_TABLE_NAME},
    {DSI_COLUMN_PRIVILEGES_METADATA, 3, Kind::PV, Kind::ID, DSI_COLUMN_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 0, Kind::OA, Kind::ID, DSI_PK_CATALOG_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 1, Kind::OA, Kind::ID, DSI_PK_SCHEMA_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 2, Kind::OA, Kind::ID, DSI_PK_TABLE_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 3, Kind::OA, Kind::ID, DSI_FK_CATALOG_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 4, Kind::OA, Kind::ID, DSI_FK_SCHEMA_NAME},
    {DSI_FOREIGN_KEYS_METADATA, 5, Kind::OA, Kind::ID, DSI_FK_TABLE_NAME},
    {DSI_PRIMARY_KEYS_METADATA, 0, Kind::OA, Kind::ID, DSI_PK_CATALOG_NAME},
    {DSI_PRIMARY_KEYS_METADATA, 1, Kind::OA, Kind::ID, DSI_PK_SCHEMA_NAME},
    {DSI_PRIMARY_KEYS_METADATA, 2, Kind::OA, Kind::ID, DSI_PK_TABLE_NAME},
    // The identifier type (0) and nullable (5) arguments reach the source as restrictions only.
    {DSI_SPECIAL_COLUMNS_METADATA, 1, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_SPECIAL_COLUMNS_METADATA, 2, Kind::OA, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_SPECIAL_COLUMNS_METADATA, 3, Kind::OA, Kind::ID, DSI_TABLE_NAME},
    {DSI_SPECIAL_COLUMNS_METADATA, 4, Kind::SI, Kind::SI, DSI_SCOPE},
    // Unique (3) and reserved (4) likewise.
    {DSI_STATISTICS_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_STATISTICS_METADATA, 1, Kind::OA, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_STATISTICS_METADATA, 2, Kind::OA, Kind::ID, DSI_TABLE_NAME},
    {DSI_PROCEDURES_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_PROCEDURES_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_PROCEDURES_METADATA, 2, Kind::PV, Kind::ID, DSI_PROCEDURE_NAME},
    {DSI_PROCEDURE_COLUMNS_METADATA, 0, Kind::OA, Kind::ID, DSI_CATALOG_NAME},
    {DSI_PROCEDURE_COLUMNS_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
    {DSI_PROCEDURE_COLUMNS_METADATA, 2, Kind::PV, Kind::ID, DSI_PROCEDURE_NAME},
    {DSI_PROCEDURE_COLUMNS_METADATA, 3, Kind::PV, Kind::ID, DSI_COLUMN_NAME},
    {DSI_TYPE_INFO_METADATA, 0, Kind::SIUnlessZero, Kind::SIUnlessZero, DSI_DATA_TYPE},
    {DSI_CATALOGSCHEMAONLY_METADATA, 0, Kind::PV, Kind::ID, DSI_CATALOG_NAME},
    {DSI_CATALOGSCHEMAONLY_METADATA, 1, Kind::PV, Kind::ID, DSI_SCHEMA_NAME},
};
static_assert(sizeof(kRules) / sizeof(kRules[0]) == 41);

// Null when the rule asks for no filter for this argument.
Support::AutoPtr<DSIMetadataFilter> MakeFilter(Kind in_kind, const Support::Variant& in_argument,
                                               MetadataColumnTag in_tag,
                                               const Support::orvex_wstring& in_escape,
                                               const Support::orvex_wstring& in_identifierQuote,
                                               bool in_odbc3Behavior) {
    // Catalog filters always test wide cells: every catalog schema's character columns are wide.
    constexpr bool kWide = true;
    const Support::orvex_wstring& text = in_argument.GetWStringValue();
    switch (in_kind) {
    case Kind::CatalogByVersion:
        return MakeFilter(in_odbc3Behavior ? Kind::PV : Kind::OA, in_argument, in_tag, in_escape,
                          in_identifierQuote, in_odbc3Behavior);
    case Kind::OA:
        return std::make_unique<OAMetadataFilter>(text, in_tag, kWide);
    case Kind::PV:
        return std::make_unique<PVMetadataFilter>(text, in_escape, in_tag, kWide);
    case Kind::ID:
        return std::make_unique<IDMetadataFilter>(text, in_identifierQuote, in_tag, kWide);
    case Kind::VL:
        return std::make_unique<VLMetadataFilter>(text, in_identifierQuote, in_tag, kWide);
    case Kind::SI:
        return std::make_unique<SmallIntMetadataFilter>(in_tag, in_argument.GetInt16Value());
    case Kind::SIUnlessZero: {
        const int16_t value = in_argument.GetInt16Value();
        if (value == 0) {
            return nullptr;
        }
        return std::make_unique<SmallIntMetadataFilter>(in_tag, value);
    }
    }
    return nullptr;
}

}  // namespace

void BuildRestrictionFilters(const std::vector<Support::Variant>& in_arguments, MetadataTableID in_id,
                             const Support::orvex_wstring& in_escape,
                             const Support::orvex_wstring& in_identifierQuote, bool in_metadataId,
                             bool in_odbc3Behavior, std::vector<DSIMetadataFilter*>& io_filters) {
    if (in_id > DSI_CATALOGSCHEMAONLY_METADATA) {
        throw DSIException("InvalidMetadataTableID",
                           {Support::NumberConverter::ConvertUInt32ToWString(in_id)});
    }
    const Support::Variant missing;
    for (const FilterRule& rule : kRules) {
        if (rule.id != in_id) {
            continue;
        }
        const Support::Variant& argument =
            rule.argument < in_arguments.size() ? in_arguments[rule.argument] : missing;
        Support::AutoPtr<DSIMetadataFilter> filter =
            MakeFilter(in_metadataId ? rule.whenMetadataIdOn : rule.whenMetadataIdOff, argument, rule.tag,
                       in_escape, in_identifierQuote, in_odbc3Behavior);
        if (filter) {
            io_filters.push_back(filter.get());
            filter.release();
        }
    }
}

}  // namespace Orvex::DSI
