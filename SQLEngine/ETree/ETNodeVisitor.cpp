#include "SQLEngine/ETree/ETNodeVisitor.h"

#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"

namespace Orvex::SQLEngine {

void ETNodeVisitor::VisitBinaryArithmeticExpr(ETBinaryArithmeticExpr& node) {
    DefaultVisit(node);
}

void ETNodeVisitor::VisitUnaryArithmeticExpr(ETUnaryArithmeticExpr& node) {
    DefaultVisit(node);
}

}  // namespace Orvex::SQLEngine
