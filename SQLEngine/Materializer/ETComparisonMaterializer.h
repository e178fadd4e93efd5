// ETComparisonMaterializer: turns comparisons, quantified comparisons and IN predicates of the algebra
// tree into the execution conditions that decide them, each operand brought to the comparison type.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
struct DSICollation;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEComparison;
class AEInPredicate;
class AEQuantifiedComparison;
class AERelationalExpr;
class AEValueExpr;
class AEValueList;
class ETMaterializer;

// Lives for one node on the caller's stack. The comparison type and column attributes are the algebra
// node's; the operator code reaches the factory as the node holds it. Row values of more than one
// element are refused ("RowConstructorNotSupported") before anything is built, and nothing built is
// left behind when a step fails.
class ETComparisonMaterializer {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETComparisonMaterializer(ETMaterializer* materializer);

    Support::AutoPtr<ETBooleanExpr> MaterializeComparison(AEComparison* node);
    // x op ANY and x op ALL over a subquery; the data engine's comparison functors are never asked.
    Support::AutoPtr<ETBooleanExpr> MaterializeQuantifiedComparison(AEQuantifiedComparison* node);
    // Over a subquery, the IN node. Over a value list, one node over the list when the data engine
    // supplies an equality functor, else the equalities x = v joined by OR in list order.
    Support::AutoPtr<ETBooleanExpr> MaterializeInPredicate(AEInPredicate* node);

    static constexpr const char* kSourceUnit = "Materializer\\ETComparisonMaterializer";

private:
    // The single element of the row value, materialized and converted to the comparison type.
    Support::SharedPtr<ETValueExpr> MaterializeOperand(AEValueList* row,
                                                       const Support::SqlTypeMetadata& type);
    // With a materializer of its own, so no filter from the enclosing query reaches it; converted when
    // its column is not of the comparison type.
    Support::AutoPtr<ETRelationalExpr> MaterializeSubQuery(AERelationalExpr* subquery,
                                                           const Support::SqlTypeMetadata& type);
    // Every element in list order, each converted on its own.
    Support::AutoPtr<ETValueList> MaterializeInValueList(AEValueList* list, Support::SqlTypeMetadata* type,
                                                         Support::IWarningListener* listener);

    ETMaterializer* m_materializer;
};

namespace ETMaterializerUtils {

// x = v1 OR x = v2 ... in list order, left-deep, under the predicate's collation. Each equality is
// typed as it would be written alone, so the list answers as the ORs it stands for: a value only a
// wider type holds does not bring the others into that type. A single value gives the bare equality,
// an empty list none.
Support::AutoPtr<ETBooleanExpr> MaterializeInListAsDisjunction(ETMaterializer& materializer,
                                                               AEValueExpr* leftElement, AEValueList* list,
                                                               Support::SqlTypeMetadata* type,
                                                               const DSI::DSICollation* collation);

}  // namespace ETMaterializerUtils

}  // namespace Orvex::SQLEngine
