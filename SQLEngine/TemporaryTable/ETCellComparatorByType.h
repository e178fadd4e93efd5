// MakeCellComparatorByType: the engine's own cell comparator for a column's SQL type, shared by the
// key sets of sorted tables and the comparator of temporary indexes.
#pragma once

#include "DSI/DSICollation.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ICollatorFactory;

// Null for a type without a comparator, so that each caller raises its own error. Character columns
// get the collator of their collation, and their trailing blanks carry no weight: a sort, a group or
// an index key must find equal what the comparison "=" finds equal.
Support::AutoPtr<ICellComparator> MakeCellComparatorByType(const Support::SqlTypeMetadata& type,
                                                           const DSI::DSICollation& collation,
                                                           ICollatorFactory& collators);

}  // namespace Orvex::SQLEngine
