// ICellComparatorFactory: lets a data source order the cells of a temporary table's key column its own
// way before the engine picks a comparator by SQL type.
#pragma once

#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ICellComparatorFactory {
public:
    virtual ~ICellComparatorFactory() = default;

    // A comparator owned by the caller, or null to let the engine choose by the column's SQL type.
    virtual Support::AutoPtr<ICellComparator> CreateCellComparator(
        const Support::SqlTypeMetadata& columnType) = 0;
};

}  // namespace Orvex::SQLEngine
