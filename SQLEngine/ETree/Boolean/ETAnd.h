// ETAnd: the conjunction of two conditions in three-valued logic; a false left side decides alone.
#pragma once

#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Orvex::SQLEngine {

class ETAnd : public ETBinaryBooleanExpr {
public:
    using ETBinaryBooleanExpr::ETBinaryBooleanExpr;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 1; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override;
};

}  // namespace Orvex::SQLEngine
