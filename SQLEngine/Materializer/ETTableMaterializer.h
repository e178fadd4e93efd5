// ETTableMaterializer: builds the node that reads one base table of the algebra tree.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AETable;
class ETMaterializer;
class ETRelationalExpr;
class IPushDownContainer;

// Made on the caller's stack for one table.
class ETTableMaterializer {
public:
    // Null throws "InvalidArgument".
    explicit ETTableMaterializer(ETMaterializer* materializer);

    // Never null; the node is recorded on the table node before it is returned. The data source's
    // tables are read once: a table that is read more than once (below the second input of a
    // nested-loop join), or whose engine property asks for cached rows, keeps what it read.
    Support::AutoPtr<ETRelationalExpr> Materialize(AETable* table, IPushDownContainer* container);

    // The index path: a node that reads the table through an index the container's filters can use,
    // or null when none applies. The data engine's tables offer no index.
    Support::AutoPtr<ETRelationalExpr> MaterializeTable(AETable* table, IPushDownContainer* container);

private:
    ETMaterializer* m_materializer;
};

}  // namespace Orvex::SQLEngine
