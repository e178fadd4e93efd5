// ETMaterializerUtils: what the materializer's operations share: bringing a value or a relation to the
// type its consumer reads, argument lists, and pointing column references at relations just built.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AENode;
class AEQueryScope;
class AERelationalExpr;
class AEValueExpr;
class AEValueList;
class ETMaterializer;
class ETRelationalExpr;
class ETValueExpr;
class ETValueList;

namespace ETMaterializerUtils {

// Whether a consumer expecting one type can read a value of the other as it is. Character lengths do not
// count (a shorter value is read whole); the encodings do. Names, sizes and nullability never count.
bool IsSameType(const Support::SqlTypeMetadata& expected, const Support::SqlTypeMetadata& actual);

// Wraps the value in a conversion from the node's own type when that type is not the expected one.
void ConvertValueIfNeeded(AEValueExpr* node, const Support::SqlTypeMetadata& expected,
                          Support::SharedPtr<ETValueExpr>& io_value, Support::IWarningListener* listener);

// The same for the first output column of a relation read as one value (IN and ANY/ALL subqueries).
void ConvertSubqueryColumnIfNeeded(const Support::SqlTypeMetadata& expected, AERelationalExpr* node,
                                   Support::AutoPtr<ETRelationalExpr>& io_relation,
                                   Support::IWarningListener* listener);

// One expected type per output column; only the columns whose type differs are converted, and a
// relation whose columns all agree is left unwrapped.
void ConvertColumnsIfNeeded(const std::vector<Support::SqlTypeMetadata*>& expected, AERelationalExpr* node,
                            Support::AutoPtr<ETRelationalExpr>& io_relation,
                            Support::IWarningListener* listener);

// The arguments of a scalar function or procedure call, each converted to its expected type; a null
// entry, or an argument past the list, passes as it is. In a procedure call written as { ? = CALL ... }
// whose placeholder is not itself the return value, the arguments line up with the expected types one
// place later.
Support::AutoPtr<ETValueList> MaterializeArgumentList(
    ETMaterializer& materializer, AEValueList* arguments,
    const std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>& expected);

// On every proxy column of the expression's subtree.
void SetProxyColumnsRelation(AENode* expression, AERelationalExpr* relation);
void SetProxyColumnsScope(AENode* expression, AEQueryScope* scope);

// Whether the execution node was made for the relation or for one below it through joins, cross
// joins and selections; io_offset grows by the count of the columns that precede it in the joined row.
bool FindColumnOffsetInJoin(AERelationalExpr* node, ETRelationalExpr* target, uint16_t& io_offset);

// Makes every column of the expression that reads a relation inside the tree read the new node instead,
// at its place in the tree's joined row. The subtree of untouched is left alone.
void RebindColumnsToJoin(AENode* expression, const AENode* untouched, AERelationalExpr* tree,
                         ETRelationalExpr* newRelation);

}  // namespace ETMaterializerUtils

}  // namespace Orvex::SQLEngine
