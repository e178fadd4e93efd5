// ETAggregateMaterializer: builds the aggregation of a query block; with GROUP BY it first moves the
// grouping values and the aggregate arguments into a projection whose rows are sorted and cut into
// groups below the aggregation.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEAggregate;
class AEProject;
class AEProxyColumn;
class AEQueryScope;
class AERelationalExpr;
class AEValueExpr;
class AEValueList;
class ETAggregation;
class ETDistinctMove;
class ETMaterializer;
class IPushDownContainer;

// Lives for one aggregate on the caller's stack. With GROUP BY the algebra tree keeps the rewrite: the
// aggregate then reads a projection of its inputs through proxy columns. The grouping expressions must
// open the aggregation list, in grouping order (the builder puts them there first): they become the
// projection's first columns, the sort and group keys.
class ETAggregateMaterializer {
public:
    // A null materializer throws "InvalidArgument"; the container may be null.
    ETAggregateMaterializer(ETMaterializer* materializer, IPushDownContainer* container);

    // The new aggregation, also recorded on the node.
    Support::AutoPtr<ETRelationalExpr> MaterializeAggregate(AEAggregate* node);

    static constexpr const char* kSourceUnit = "Materializer\\ETAggregateMaterializer";

private:
    // The grouping rewrite of the node and the sorted, grouped input it reads.
    Support::AutoPtr<ETDistinctMove> MaterializeGroupedInput(AEAggregate& node);
    // The projection an earlier materialization of the node placed under it (its keys are then proxy
    // columns of that projection), or null: a statement materialized again is not rewritten twice.
    static AEProject* RewrittenProjection(AEAggregate& node, uint16_t keyCount);
    // The projection list of the values the aggregation reads per row; the aggregation list is left
    // reading them through proxy columns.
    Support::AutoPtr<AEValueList> ExtractAggregationInputs(AEValueList& aggregationList, AEQueryScope* scope);
    // Appends the expression to the projection list and answers the proxy column that reads it there.
    Support::SharedPtr<AEProxyColumn> MakeInputProxyColumn(AEValueList& projectionList,
                                                           Support::SharedPtr<AEValueExpr> expression,
                                                           AEQueryScope* scope);
    // Under a container of its own, whose foreign relations reach the caller's.
    Support::AutoPtr<ETRelationalExpr> MaterializeInput(AERelationalExpr* input);

    ETMaterializer* m_materializer;
    IPushDownContainer* m_container;
};

}  // namespace Orvex::SQLEngine
