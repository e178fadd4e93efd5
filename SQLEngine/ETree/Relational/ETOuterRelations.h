// ETOuterRelations: the relational nodes of a nested loop's outer input, which stand still while the
// loop reads its inner input.
#pragma once

#include <vector>

namespace Orvex::SQLEngine {

class ETNode;
class ETRelationalExpr;
class ETValueExpr;

// The input must outlive this and keep its shape.
class ETOuterRelations {
public:
    explicit ETOuterRelations(ETRelationalExpr* outer);

    // Whether the operand's value is a column of one of these nodes' current rows, so that it changes
    // only when the outer input moves.
    bool Supplies(ETValueExpr* operand) const;

private:
    std::vector<const ETNode*> m_relations;
};

}  // namespace Orvex::SQLEngine
