// AEPassdownOpOptimizer: the last pass: offers the operations of a statement that a data source can
// evaluate itself (a filter on a table, an aggregation over a table, a join of two tables, the WHERE of a
// searched DELETE or UPDATE) to the handlers its factory makes, and puts a table over each result in the
// place of what the data source took over.
#pragma once

#include "SQLEngine/AEProcessor/AEOptimizer/AEOptimizer.h"

namespace Orvex::SQLEngine {

class AEQuery;
class DSIExtOperationHandlerFactory;

class AEPassdownOpOptimizer : public AEOptimizer {
public:
    // The factory is not owned and must outlive the pass.
    explicit AEPassdownOpOptimizer(DSIExtOperationHandlerFactory* factory);

    void Optimize(AEStatement* statement) override;

private:
    void PassdownQuery(AEQuery* query);
    // statement is a searched DELETE or UPDATE.
    void PassdownFilter(AEStatement* statement);

    DSIExtOperationHandlerFactory* m_factory;
};

}  // namespace Orvex::SQLEngine
