// DSIExtOperationHandlerFactory: what a data source that evaluates some relational operations itself
// hands the optimizer: handlers that are offered a filter, a join or an aggregation over its tables.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtResultSet;
class IAggregationHandler;
class IConditionHandler;

// Made by the data engine (DSIExtSqlDataEngine::CreateOperationHandlerFactory) and owned by the query
// executor. Each Create answers null when the data source does not want to try the operation on those
// tables; a handler belongs to the caller.
class DSIExtOperationHandlerFactory {
public:
    virtual ~DSIExtOperationHandlerFactory() = default;

    virtual Support::AutoPtr<IAggregationHandler> CreateAggregationHandler(
        Support::SharedPtr<DSIExtResultSet> table) = 0;
    virtual Support::AutoPtr<IConditionHandler> CreateFilterHandler(
        Support::SharedPtr<DSIExtResultSet> table) = 0;
    // joinType: 0 inner, 1 left outer, 2 right outer, 3 full outer.
    virtual Support::AutoPtr<IConditionHandler> CreateJoinHandler(Support::SharedPtr<DSIExtResultSet> left,
                                                                  Support::SharedPtr<DSIExtResultSet> right,
                                                                  int32_t joinType) = 0;

    // The number of parameter sets the statement runs with (1 for queries and procedure calls), stored
    // before every pass-down; how the data source uses it is its own affair.
    void SetParameterSetCount(uint64_t count) { m_parameterSetCount = count; }
    uint64_t GetParameterSetCount() const { return m_parameterSetCount; }

protected:
    DSIExtOperationHandlerFactory() = default;

private:
    uint64_t m_parameterSetCount = 1;
};

}  // namespace Orvex::SQLEngine
