#include "SQLEngine/ETree/Boolean/ETUnaryBooleanExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

ETUnaryBooleanExpr::ETUnaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> operand)
    : ETUnaryExprT(std::move(operand)) {}

}  // namespace Orvex::SQLEngine
