// IAggregationHandler: a data source's taker of an aggregation (GROUP BY and aggregate functions) over
// one table.
#pragma once

#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEAggregate;
class DSIExtResultSet;

class IAggregationHandler {
public:
    virtual ~IAggregationHandler() = default;

    // The aggregation's whole output, its columns in order, or null when the data source declines.
    virtual Support::SharedPtr<DSIExtResultSet> Passdown(AEAggregate* aggregation) = 0;

protected:
    IAggregationHandler() = default;
};

}  // namespace Orvex::SQLEngine
