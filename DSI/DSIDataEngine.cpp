#include "DSI/DSIDataEngine.h"

#include "DSI/BuildRestrictionFilters.h"
#include "DSI/CatalogResultSchemas.h"
#include "DSI/DSIBasicMetadataResult.h"
#include "DSI/DSIDerivedColumnsMetadataResult.h"
#include "DSI/DSIEmptyMetadataSource.h"
#include "DSI/DSIException.h"
#include "DSI/DSIMetadataColumn.h"
#include "DSI/DSIMetadataFilter.h"
#include "DSI/DSIMetadataSource.h"
#include "DSI/IConnection.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "DSI/IStatement.h"
#include "DSI/MetadataRestrictionGenerator.h"
#include "Support/AttributeData.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

namespace {

// Environment property that holds SQL_ATTR_ODBC_VERSION.
constexpr int32_t kOdbcVersionProperty = 3;
// Driver property: 1 when catalog results test their rows against the filters themselves.
constexpr int32_t kFilterMetadataRowsProperty = 22;

struct TypeCodePair {
    int16_t odbc2;
    int16_t odbc3;
};
constexpr TypeCodePair kDateTimeCodes[] = {{9, 91}, {10, 92}, {11, 93}};
static_assert(sizeof(kDateTimeCodes) / sizeof(kDateTimeCodes[0]) == 3);

// Deletes whatever pointers are still in the list when it goes, so a half-built catalog result leaves
// nothing behind; once the result has taken them the list is empty.
template <class T>
class ListCleanup {
public:
    explicit ListCleanup(std::vector<T*>& in_list) : m_list(in_list) {}
    ListCleanup(const ListCleanup&) = delete;
    ListCleanup& operator=(const ListCleanup&) = delete;
    ~ListCleanup() {
        for (T* item : m_list) {
            delete item;
        }
        m_list.clear();
    }

private:
    std::vector<T*>& m_list;
};

bool IsListForm(MetadataTableID in_id) {
    return in_id == DSI_CATALOGONLY_METADATA || in_id == DSI_SCHEMAONLY_METADATA ||
           in_id == DSI_TABLETYPEONLY_METADATA || in_id == DSI_CATALOGSCHEMAONLY_METADATA;
}

// One host application reads a NULL sort order better than any value the source might give.
bool IsMsAccessHost() {
    if (Support::s_platform == nullptr) {
        return false;
    }
    return Support::s_platform->GetModulePath().Find(Support::orvex_wstring(u"MSACCESS")) >= 0;
}

}  // namespace

DSIDataEngine::DSIDataEngine(IStatement* in_statement)
    : m_statement(in_statement),
      m_odbc3Behavior(in_statement->GetParentConnection()
                          ->GetParentEnvironment()
                          ->GetProperty(kOdbcVersionProperty)
                          ->GetInt32Value() != 2) {}

DSIDataEngine::~DSIDataEngine() = default;

Support::ILogger* DSIDataEngine::GetLog() {
    return m_statement->GetLog();
}

bool DSIDataEngine::FiltersMetadataRows() {
    IDriver* driver = m_statement->GetParentConnection()->GetParentEnvironment()->GetParentDriver();
    return driver->GetProperty(kFilterMetadataRowsProperty)->GetUInt32Value() == 1;
}

int16_t DSIDataEngine::MapDateTimeTypeCode(int16_t in_code) {
    const bool odbc3 = IsODBC3Behavior();
    for (const TypeCodePair& pair : kDateTimeCodes) {
        if (odbc3 && in_code == pair.odbc2) {
            return pair.odbc3;
        }
        if (!odbc3 && in_code == pair.odbc3) {
            return pair.odbc2;
        }
    }
    return in_code;
}

std::vector<Support::Variant> DSIDataEngine::MapTypeInfoArguments(
    const std::vector<Support::Variant>& in_arguments) {
    std::vector<Support::Variant> mapped;
    mapped.reserve(in_arguments.size());
    for (const Support::Variant& argument : in_arguments) {
        mapped.emplace_back(MapDateTimeTypeCode(argument.GetInt16Value()));
    }
    return mapped;
}

Support::AutoPtr<IResult> DSIDataEngine::CreateCatalogResult(
    MetadataTableID in_id, const std::vector<Support::Variant>& in_arguments,
    const Support::orvex_wstring& in_escape, const Support::orvex_wstring& in_identifierQuote,
    bool in_metadataId) {
    const std::vector<Support::Variant> arguments =
        in_id == DSI_TYPE_INFO_METADATA ? MapTypeInfoArguments(in_arguments) : in_arguments;

    std::vector<DSIMetadataFilter*> filters;
    const ListCleanup<DSIMetadataFilter> filterCleanup(filters);
    BuildRestrictionFilters(arguments, in_id, in_escape, in_identifierQuote, in_metadataId, m_odbc3Behavior,
                            filters);

    DSIMetadataRestrictions restrictions;
    MetadataRestrictionGenerator generator(&restrictions, FiltersMetadataRows());
    generator.GenerateRestrictions(in_id, arguments, filters);

    Support::AutoPtr<DSIMetadataSource> source =
        MakeNewMetadataTable(in_id, restrictions, in_escape, in_identifierQuote, in_metadataId);

    std::vector<DSIMetadataColumn*> columns;
    const ListCleanup<DSIMetadataColumn> columnCleanup(columns);
    BuildMetadataSchema(m_statement, in_id, columns);

    return WrapMetadataSource(in_id, restrictions, std::move(source), columns, filters);
}

Support::AutoPtr<IResult> DSIDataEngine::WrapMetadataSource(MetadataTableID in_id,
                                                            DSIMetadataRestrictions& in_restrictions,
                                                            Support::AutoPtr<DSIMetadataSource> in_source,
                                                            std::vector<DSIMetadataColumn*>& io_columns,
                                                            std::vector<DSIMetadataFilter*>& io_filters) {
    if (!in_source) {
        return std::make_unique<DSIBasicMetadataResult>(
            std::make_unique<DSIEmptyMetadataSource>(in_restrictions), io_columns, io_filters, GetLog(),
            true);
    }
    if (in_id > DSI_CATALOGSCHEMAONLY_METADATA) {
        throw DSIException("InvalidMetadataTableID",
                           {Support::NumberConverter::ConvertUInt32ToWString(in_id)});
    }
    if (IsListForm(in_id)) {
        return std::make_unique<DSIDerivedColumnsMetadataResult>(std::move(in_source), io_columns, io_filters,
                                                                 GetLog());
    }
    auto result = std::make_unique<DSIBasicMetadataResult>(std::move(in_source), io_columns, io_filters,
                                                           GetLog(), FiltersMetadataRows());
    if (in_id == DSI_STATISTICS_METADATA && IsMsAccessHost()) {
        result->SetMsAccessFlag(true);
    }
    return result;
}

}  // namespace Orvex::DSI
