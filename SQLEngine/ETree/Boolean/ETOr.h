// ETOr: the disjunction of two conditions in three-valued logic; a true left side decides alone.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Orvex::SQLEngine {

class ETOr : public ETBinaryBooleanExpr {
public:
    using ETBinaryBooleanExpr::ETBinaryBooleanExpr;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 12; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override;
};

}  // namespace Orvex::SQLEngine
