#include "SQLEngine/ETree/Value/ETBinaryValueExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

ETBinaryValueExpr::ETBinaryValueExpr(Support::SharedPtr<ETValueExpr> left,
                                     Support::SharedPtr<ETValueExpr> right)
    : ETBinaryExprT(std::move(left), std::move(right)) {}

void ETBinaryValueExpr::Open() {
    GetLeftOperand()->Open();
    GetRightOperand()->Open();
}

void ETBinaryValueExpr::Close() {
    GetLeftOperand()->Close();
    GetRightOperand()->Close();
}

void ETBinaryValueExpr::Reset() {
    GetLeftOperand()->Reset();
    GetRightOperand()->Reset();
}

bool ETBinaryValueExpr::IsOpen() const {
    return GetLeftOperand()->IsOpen() && GetRightOperand()->IsOpen();
}

}  // namespace Orvex::SQLEngine
