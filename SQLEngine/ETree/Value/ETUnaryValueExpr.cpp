#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

ETUnaryValueExpr::ETUnaryValueExpr(Support::SharedPtr<ETValueExpr> operand)
    : ETUnaryExprT(std::move(operand)) {}

void ETUnaryValueExpr::Open() {
    GetOperand()->Open();
}

void ETUnaryValueExpr::Close() {
    GetOperand()->Close();
}

void ETUnaryValueExpr::Reset() {
    GetOperand()->Reset();
}

bool ETUnaryValueExpr::IsOpen() const {
    return GetOperand()->IsOpen();
}

void ETUnaryValueExpr::Update() {
    GetOperand()->Update();
}

}  // namespace Orvex::SQLEngine
