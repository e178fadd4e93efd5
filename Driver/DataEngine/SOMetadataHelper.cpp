#include "Driver/DataEngine/SOMetadataHelper.h"

#include "DSI/MatchLikePattern.h"
#include "Driver/DataEngine/SOMetadataCache.h"
#include "Support/EncodingType.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kMetadataHelperNamespace = "Orvex::SparkODBC";
constexpr const char* kMetadataHelperClass = "SOMetadataHelper";
constexpr const char16_t* kMetadataHelperCatalog = u"SPARK";

Support::orvex_wstring MetadataHelperFromUtf8(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

}  // namespace

SOMetadataHelper::SOMetadataHelper(SOMetadataCache& cache, const Support::orvex_wstring& schemaRestriction,
                                   const std::string& escape, bool metadataId)
    : m_cache(cache), m_schemaRestriction(schemaRestriction), m_escape(escape), m_metadataId(metadataId) {
    m_cache.GetLog()->LogFunctionEntrance(kMetadataHelperNamespace, kMetadataHelperClass, "SOMetadataHelper");
    if (m_metadataId && !m_schemaRestriction.IsNull()) {
        // An identifier argument: trailing blanks are not part of the name.
        m_schemaRestriction.TrimRight();
    }
}

SOMetadataHelper::~SOMetadataHelper() = default;

bool SOMetadataHelper::KeepsSchema(const std::string& schema) const {
    if (m_schemaRestriction.IsNull()) {
        return true;
    }
    if (m_metadataId) {
        return MetadataHelperFromUtf8(schema).IsEqual(m_schemaRestriction, false);
    }
    const std::string pattern = m_schemaRestriction.GetAsEncodedString(Support::ENC_UTF8);
    return DSI::MatchLikePattern(schema.c_str(), pattern.c_str(), m_escape.c_str());
}

void SOMetadataHelper::FilterSchemas() {
    for (const std::string& schema : m_cache.GetSchemas()) {
        if (KeepsSchema(schema)) {
            m_schemas.push_back(schema);
        }
    }
}

bool SOMetadataHelper::GetNextTable(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                                    Support::orvex_wstring& out_table) {
    if (!m_tablesStarted) {
        FilterSchemas();
        m_tablesStarted = true;
        if (!m_schemas.empty()) {
            m_cache.GetTables(m_schemas[0], m_tables);
        }
    }
    while (m_schemaPosition < m_schemas.size() && m_tablePosition >= m_tables.size()) {
        ++m_schemaPosition;
        m_tablePosition = 0;
        m_tables.clear();
        if (m_schemaPosition < m_schemas.size()) {
            m_cache.GetTables(m_schemas[m_schemaPosition], m_tables);
        }
    }
    if (m_schemaPosition >= m_schemas.size()) {
        return false;
    }
    out_catalog = kMetadataHelperCatalog;
    out_schema = MetadataHelperFromUtf8(m_schemas[m_schemaPosition]);
    out_table = MetadataHelperFromUtf8(m_tables[m_tablePosition++]);
    return true;
}

bool SOMetadataHelper::GetNextProcedure(Support::orvex_wstring& out_catalog,
                                        Support::orvex_wstring& out_schema,
                                        Support::orvex_wstring& out_procedure) {
    const std::vector<std::string>& functions = m_cache.GetFunctions();
    if (m_functionPosition >= functions.size()) {
        return false;
    }
    out_catalog = kMetadataHelperCatalog;
    out_schema = u"";
    out_procedure = MetadataHelperFromUtf8(functions[m_functionPosition++]);
    return true;
}

}  // namespace Orvex::SparkODBC
