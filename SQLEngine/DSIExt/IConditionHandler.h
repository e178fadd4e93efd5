// IConditionHandler: a data source's taker of conditions over one table (a filter) or over two (a join):
// it is offered conditions and answers with a table holding the outcome of those it took over.
#pragma once

#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class DSIExtResultSet;

class IConditionHandler {
public:
    virtual ~IConditionHandler() = default;

    // Whether the data source takes the condition over; the condition stays the tree's.
    virtual bool Passdown(AEBooleanExpr* condition) = 0;
    // The table holding the outcome of everything taken over so far, or null. A filter's table has the
    // filtered table's columns in their order; a join's table places the old columns through
    // DSIExtResultSet::ResolveColumn.
    virtual Support::SharedPtr<DSIExtResultSet> TakeResult() = 0;

protected:
    IConditionHandler() = default;
};

}  // namespace Orvex::SQLEngine
