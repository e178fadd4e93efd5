// AEOrvexOptimizer: the optimizer driver: runs the passes over a statement in their fixed order before it
// is materialized, and dumps the tree after each when the statement's dump mask asks for it.
#pragma once

#include <cstdint>

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizer.h"
#include "SQLEngine/SECancelFlag.h"

namespace Orvex::SQLEngine {

class AETreeLog;
class DSIExtDataEngineContext;
class DSIExtExecutorContext;
class DSIExtOperationHandlerFactory;
class DSIExtPassdownInformation;

// Queries get join reordering and filter placement when engine property 3 is exactly "Y"; every
// statement is then offered to the data source's operation handlers when it has a factory. A pass's error
// ends the run and reaches the caller; passes already run keep their rewrites. A cancel of the execution
// ends the run with "OperationCanceled" (HY008) before the reordering, or during the filter placement.
class AEOrvexOptimizer : public AEOptimizer {
public:
    // Reads the factory, the pass-down information and the data-engine context from the executor
    // context; none is owned. count is the number of parameter sets, handed to the factory.
    AEOrvexOptimizer(DSIExtExecutorContext* executorContext, uint64_t count);

    void Optimize(AEStatement* statement) override;

private:
    // Writes the header and the tree into the log, and with the GraphViz bit the tree into the file.
    void Dump(AETreeLog* log, uint32_t mask, uint32_t bit, const char* label, const char* graphVizFile,
              AEStatement* statement);

    DSIExtOperationHandlerFactory* m_factory;
    DSIExtPassdownInformation* m_passdownInformation;
    DSIExtDataEngineContext* m_context;
    const SECancelFlag* m_cancelFlag;
    uint64_t m_count;
};

}  // namespace Orvex::SQLEngine
