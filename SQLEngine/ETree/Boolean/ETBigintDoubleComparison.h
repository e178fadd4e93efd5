// ETBigintDoubleComparison: a BIGINT compared with a DOUBLE by their exact values, as an index seek
// compares them: brought to DOUBLE, 9223372036854775807 would round to 2^63 and equal it.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Boolean/ETComparison.h"

namespace Orvex::SQLEngine {

class ETBigintDoubleComparison : public ETComparison {
public:
    // The BIGINT operand (signed or not, as its type says) keeps its own type, integerType; the other
    // is already a DOUBLE. Operator codes and refusals as ETComparison's.
    ETBigintDoubleComparison(int32_t operatorCode, Support::SqlTypeMetadata* integerType,
                             Support::SqlTypeMetadata* doubleType, Support::SharedPtr<ETValueExpr> left,
                             Support::SharedPtr<ETValueExpr> right, bool integerIsLeft);

    // Unknown when either value is NULL; NaN lies above every number, as in every other comparison.
    ETBoolean Evaluate() override;

private:
    bool m_integerIsLeft;
    bool m_isUnsigned;
};

}  // namespace Orvex::SQLEngine
