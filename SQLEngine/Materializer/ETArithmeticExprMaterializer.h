// ETArithmeticExprMaterializer: turns the arithmetic nodes of the algebra tree into the execution nodes
// that compute them, bringing the operands to the result type where the node asks for it.
#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticOperation.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEBinaryValueExpr;
class AENegate;
class AEValueExpr;
class ETMaterializer;

// Lives for one node on the caller's stack. The result type is the algebra node's: nothing is decided
// here beyond which operands get a conversion, and the factory picks the node class.
class ETArithmeticExprMaterializer {
public:
    // A null materializer throws "InvalidArgument".
    explicit ETArithmeticExprMaterializer(ETMaterializer* materializer);

    // Operations 0 to 3. Where the node keeps its operands' own types (dates, timestamps, an interval
    // times or by a number) they reach the factory unconverted, with those types. A null node throws
    // "InvalidArgument".
    Support::SharedPtr<ETValueExpr> MaterializeBinaryArithmeticExpr(AEBinaryValueExpr* node,
                                                                    ETArithmeticOperation operation);
    // The operand is always brought to the result type first. A null node throws "InvalidArgument".
    Support::SharedPtr<ETValueExpr> MaterializeNegate(AENegate* node);

    static constexpr const char* kSourceUnit = "Materializer\\ETArithmeticExprMaterializer";

private:
    ETMaterializer* m_materializer;
};

}  // namespace Orvex::SQLEngine
