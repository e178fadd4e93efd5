#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

ETBinaryBooleanExpr::ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> left,
                                         Support::AutoPtr<ETBooleanExpr> right)
    : ETBinaryExprT(std::move(left), std::move(right)) {}

void ETBinaryBooleanExpr::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
}

void ETBinaryBooleanExpr::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

bool ETBinaryBooleanExpr::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
}

void ETBinaryBooleanExpr::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

}  // namespace Orvex::SQLEngine
