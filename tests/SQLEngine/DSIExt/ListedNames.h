// ListedNames: a metadata helper that lists a snapshot of table and procedure names, for test data engines.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/Metadata/MetadataHelper.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine::Testing {

// Lists a snapshot of names, in the order given.
class ListedNames : public MetadataHelper {
public:
    using Name = std::vector<Support::orvex_wstring>;
    ListedNames(std::vector<Name> tables, std::vector<Name> procedures)
        : m_tables(std::move(tables)), m_procedures(std::move(procedures)) {}

    bool GetNextTable(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                      Support::orvex_wstring& out_table) override {
        return Next(m_tables, m_nextTable, out_catalog, out_schema, out_table);
    }
    bool GetNextProcedure(Support::orvex_wstring& out_catalog, Support::orvex_wstring& out_schema,
                          Support::orvex_wstring& out_procedure) override {
        return Next(m_procedures, m_nextProcedure, out_catalog, out_schema, out_procedure);
    }

private:
    static bool Next(const std::vector<Name>& names, size_t& io_next, Support::orvex_wstring& out_catalog,
                     Support::orvex_wstring& out_schema, Support::orvex_wstring& out_name) {
        if (io_next >= names.size()) {
            return false;
        }
        const Name& name = names[io_next++];
        out_catalog = name[0];
        out_schema = name[1];
        out_name = name[2];
        return true;
    }

    std::vector<Name> m_tables;
    std::vector<Name> m_procedures;
    size_t m_nextTable = 0;
    size_t m_nextProcedure = 0;
};

}  // namespace Orvex::SQLEngine::Testing
