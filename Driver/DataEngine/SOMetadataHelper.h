// SOMetadataHelper: walks the metadata cache's schemas, tables and functions for the SQL engine's own
// catalog sources, one catalog call at a time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "SQLEngine/DSIExt/Metadata/MetadataHelper.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

class SOMetadataCache;

class SOMetadataHelper : public SQLEngine::MetadataHelper {
public:
    // The restriction is the call's schema argument, already lower-cased; NULL lists every schema.
    // Without metadataId it is a LIKE pattern over the UTF-8 names, with escape (may be empty: none)
    // as its escape character; with metadataId it names one schema, letter case and trailing blanks
    // aside. The cache is borrowed.
    SOMetadataHelper(SOMetadataCache& cache, const Support::orvex_wstring& schemaRestriction,
                     const std::string& escape, bool metadataId);
    ~SOMetadataHelper() override;

    // Functions are listed under the catalog "SPARK" with an empty schema.
    bool GetNextProcedure(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                          Support::orvex_wstring& out_procedure) override;
    bool GetNextTable(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                      Support::orvex_wstring& out_table) override;

private:
    void FilterSchemas();
    bool KeepsSchema(const std::string& schema) const;

    std::vector<std::string> m_schemas;
    size_t m_schemaPosition = 0;
    std::vector<std::string> m_tables;
    size_t m_tablePosition = 0;
    size_t m_functionPosition = 0;
    SOMetadataCache& m_cache;
    Support::orvex_wstring m_schemaRestriction;
    std::string m_escape;
    bool m_tablesStarted = false;
    bool m_metadataId;
};

}  // namespace Orvex::SparkODBC
