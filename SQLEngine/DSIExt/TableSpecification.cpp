#include "SQLEngine/DSIExt/TableSpecification.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

TableSpecification::TableSpecification(const Support::orvex_wstring& catalog,
                                       const Support::orvex_wstring& schema,
                                       const Support::orvex_wstring& table,
                                       std::vector<Support::AutoPtr<TableConstraint>>& io_constraints,
                                       Support::AutoPtr<DSI::IColumns> columns)
    : m_columns(std::move(columns)), m_catalog(catalog), m_schema(schema), m_table(table) {
    if (m_columns == nullptr) {
        ThrowSEInvalidArgument("TableSpecification", __LINE__);
    }
    m_constraints.swap(io_constraints);
    io_constraints.clear();
}

TableSpecification::~TableSpecification() = default;

}  // namespace Orvex::SQLEngine
