// AEIndexUtilities: which conjuncts of one relation's filter an index could serve, found on the algebra
// tree before the relation is materialized.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;
class AEComparison;
class AENode;
class AENullPredicate;
class AEValueExpr;

// Pending one-sided bounds, at most one per column: the first one met is kept.
using AERangeBoundMap = std::map<AEColumnKey, AERangeBound>;
using AEIndexablePredicateList = std::vector<Support::AutoPtr<AEIndexablePredicate>>;

namespace AEIndexUtilities {

// Appends the predicates found among the conjuncts of the relation's split filter: first, in conjunct
// order, equalities, null tests and the ranges paired while walking; then the lower-only ranges, then the
// upper-only ones, each by column. A null conjunct throws "InvalidArgument"; predicates appended before a
// throw stay in the output.
void ExtractIndexablePredicates(AERelationalExpr* relation, const std::vector<AEBooleanExpr*>& conjuncts,
                                AEIndexablePredicateList& output);

void ProcessComparison(AERelationalExpr* relation, AEComparison* comparison, AERangeBoundMap& lowerBounds,
                       AERangeBoundMap& upperBounds, AEIndexablePredicateList& output);

// Pairs the bound with a pending bound of the other side for the same column, first come first served,
// or leaves it pending.
void ProcessInequality(AERelationalExpr* relation, AEComparison* comparison, bool isColumnOnRight,
                       uint16_t column, AEValueExpr* value, AERangeBoundMap& lowerBounds,
                       AERangeBoundMap& upperBounds, AEIndexablePredicateList& output);

// The operator of the mirrored comparison (a > b is b < a); EQ, NE and other codes throw "InvalidArgument".
int32_t ReverseComparisonOp(int32_t comparisonOp);

// The number of the relation's column that the expression is, bare; 0xFFFF otherwise.
uint16_t GetColumnNumber(const AERelationalExpr* relation, const AENode* expression);

// Whether the expression holds, anywhere, a column of the relation or a proxy column bound to it.
bool ExprReferencesRelation(const AERelationalExpr* relation, const AENode* expression);

// Whether a seek on a column of the column type can take a value of the value type.
bool IsSeekCompatible(const Support::SqlTypeMetadata& valueType, const Support::SqlTypeMetadata& columnType);

// A null test (or, with isNull clear, a not-null test) when the tested value is a bare column of the
// relation; null otherwise.
Support::AutoPtr<AEIndexablePredicate> MakeNullTestPredicate(AERelationalExpr* relation,
                                                             AEBooleanExpr* conjunct,
                                                             AENullPredicate* nullPredicate, bool isNull);

}  // namespace AEIndexUtilities

}  // namespace Orvex::SQLEngine
