// DSIExtCellComparatorFactory: the cell comparator hook of a data source that keeps the engine's
// ordering: it never answers.
#pragma once

#include "SQLEngine/DSIExt/ICellComparatorFactory.h"

namespace Orvex::SQLEngine {

class DSIExtCellComparatorFactory : public ICellComparatorFactory {
public:
    Support::AutoPtr<ICellComparator> CreateCellComparator(
        const Support::SqlTypeMetadata& columnType) override;
};

}  // namespace Orvex::SQLEngine
