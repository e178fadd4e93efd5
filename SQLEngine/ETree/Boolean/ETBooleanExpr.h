// ETBooleanExpr: the base of execution conditions.
#pragma once

#include "SQLEngine/ETree/ETBoolean.h"
#include "SQLEngine/ETree/ETExpr.h"

namespace Orvex::SQLEngine {

class ETBooleanExpr : public ETExpr {
public:
    void Reset() override {}
    virtual void Open() = 0;
    // The condition's truth for the current row.
    virtual ETBoolean Evaluate() = 0;
};

}  // namespace Orvex::SQLEngine
