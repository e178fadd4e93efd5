#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

AEBinaryBooleanExpr::AEBinaryBooleanExpr(Support::AutoPtr<AEBooleanExpr> left,
                                         Support::AutoPtr<AEBooleanExpr> right)
    : AEBinaryBooleanExprBase(std::move(left), std::move(right)) {}

AEBinaryBooleanExpr::AEBinaryBooleanExpr(const AEBinaryBooleanExpr& other) = default;

bool AEBinaryBooleanExpr::IsBinaryBooleanExpr() const {
    return true;
}

const AEBinaryBooleanExpr* AEBinaryBooleanExpr::GetAsBinaryBooleanExpr() const {
    return this;
}

AEBinaryBooleanExpr* AEBinaryBooleanExpr::GetAsBinaryBooleanExpr() {
    return this;
}

}  // namespace Orvex::SQLEngine
