#include "SQLEngine/AETree/Value/AEUnaryValueExpr.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAEUnaryValueExprUnit = "AETree\\Value\\AEUnaryValueExpr";
}  // namespace

AEUnaryValueExpr::AEUnaryValueExpr(Support::SharedPtr<AEValueExpr> operand)
    : AEUnaryValueExprBase(std::move(operand)) {}

AEUnaryValueExpr::AEUnaryValueExpr(const AEUnaryValueExpr& other) = default;

bool AEUnaryValueExpr::IsUnaryValueExpr() const {
    return true;
}

const AEUnaryValueExpr* AEUnaryValueExpr::GetAsUnaryValueExpr() const {
    return this;
}

AEUnaryValueExpr* AEUnaryValueExpr::GetAsUnaryValueExpr() {
    return this;
}

AEValueExpr* AEUnaryValueExpr::RequireOperand(const char* operation) {
    AEValueExpr* operand = GetOperand();
    if (operand == nullptr) {
        ThrowSEInvalidOperation(operation, kAEUnaryValueExprUnit, __LINE__);
    }
    return operand;
}

uint32_t AEUnaryValueExpr::GetColumnSize() {
    return RequireOperand("GetColumnSize")->GetColumnSize();
}

int32_t AEUnaryValueExpr::GetSearchable() {
    return RequireOperand("GetSearchable")->GetSearchable();
}

Support::SqlTypeMetadata* AEUnaryValueExpr::GetMetadata() {
    return RequireOperand("GetMetadata")->GetMetadata();
}

DSI::DSIColumnMetadata* AEUnaryValueExpr::GetColumnMetadata() {
    return RequireOperand("GetColumnMetadata")->GetColumnMetadata();
}

bool AEUnaryValueExpr::IsAutoUnique() {
    return RequireOperand("IsAutoUnique")->IsAutoUnique();
}

bool AEUnaryValueExpr::IsCaseSensitive() {
    return RequireOperand("IsCaseSensitive")->IsCaseSensitive();
}

int32_t AEUnaryValueExpr::IsNullable() {
    return RequireOperand("IsNullable")->IsNullable();
}

int32_t AEUnaryValueExpr::GetCollatingCoercibility() {
    return RequireOperand("GetCollatingCoercibility")->GetCollatingCoercibility();
}

DSI::DSICollation* AEUnaryValueExpr::GetCollatingSequence() {
    return RequireOperand("GetCollatingSequence")->GetCollatingSequence();
}

}  // namespace Orvex::SQLEngine
