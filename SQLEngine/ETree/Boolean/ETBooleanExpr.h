// ETBooleanExpr: the base of execution conditions.
#pragma once

#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETExpr.h"

namespace Orvex::SQLEngine {

class ETOuterRelations;

class ETBooleanExpr : public ETExpr {
public:
    void Reset() override {}
    virtual void Open() = 0;
    // The condition's truth for the current row.
    virtual ETBoolean Evaluate() = 0;

    // A nested loop evaluates its condition over every inner row of one outer row: an operand that
    // reads only the outer input's rows may be read once per outer row. The loop says which relational
    // nodes are the outer input's, and calls ForgetOuterRow whenever that input moves.
    virtual void KeepOuterOperands(const ETOuterRelations& /*outer*/) {}
    virtual void ForgetOuterRow() {}
};

}  // namespace Orvex::SQLEngine
