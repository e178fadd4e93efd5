// AEPassdownJoin: offers a join of two tables to the data source, and puts a table over the joined result
// in the join's place, with every column of the two old tables pointed at its place in the new one.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEJoin;
class AERelationalExpr;
class AETable;
class DSIExtOperationHandlerFactory;

class AEPassdownJoin {
public:
    AEPassdownJoin() = delete;

    // The replacement of the join (a table, or a selection over one holding what is left of an inner
    // join's condition), or null when the data source takes nothing. An outer join's condition is offered
    // only whole.
    static Support::AutoPtr<AERelationalExpr> PassdownJoin(DSIExtOperationHandlerFactory* factory,
                                                           AEJoin* join);
    // Columns of the old table's scope, and those registered with it, read the new table at the place
    // its data source reports; a column it cannot place throws "LogicError".
    static void RemapJoinColumns(AETable* oldTable, AETable* newTable);
    static Support::AutoPtr<AERelationalExpr> FilterJoinResult(AEJoin* join, Support::AutoPtr<AETable> table,
                                                               DSIExtOperationHandlerFactory* factory);
};

}  // namespace Orvex::SQLEngine
