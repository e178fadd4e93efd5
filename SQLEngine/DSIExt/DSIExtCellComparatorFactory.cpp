#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"

#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

Support::AutoPtr<ICellComparator> DSIExtCellComparatorFactory::CreateCellComparator(
    const Support::SqlTypeMetadata&) {
    return nullptr;
}

}  // namespace Orvex::SQLEngine
