#include "SQLEngine/AEManipulator/AERelationalOperandSlot.h"

#include <utility>

#include "SQLEngine/AETree/Relational/AEBinaryRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAERelationalOperandSlotUnit = "AEManipulator\\AERelationalOperandSlot";
}  // namespace

AERelationalOperandSlot AERelationalOperandSlot::Find(AENode* parent, const AENode* operand) {
    if (parent == nullptr || operand == nullptr) {
        return AERelationalOperandSlot(parent, Kind::NotFound);
    }
    if (parent->IsRelationalExpr()) {
        AERelationalExpr* relation = parent->GetAsRelationalExpr();
        if (relation->IsUnaryRelationalExpr()) {
            const bool holds = relation->GetAsUnaryRelationalExpr()->GetOperand() == operand;
            return AERelationalOperandSlot(parent, holds ? Kind::Unary : Kind::NotFound);
        }
        if (relation->IsBinaryRelationalExpr()) {
            AEBinaryRelationalExpr* binary = relation->GetAsBinaryRelationalExpr();
            if (binary->GetLeftOperand() == operand) {
                return AERelationalOperandSlot(parent, Kind::Left);
            }
            return AERelationalOperandSlot(
                parent, binary->GetRightOperand() == operand ? Kind::Right : Kind::NotFound);
        }
        if (parent->GetNodeType() == AE_NT_SUBQUERY) {
            const bool holds = relation->GetAsSubQuery()->GetOperand() == operand;
            return AERelationalOperandSlot(parent, holds ? Kind::SubQuery : Kind::NotFound);
        }
        return AERelationalOperandSlot(parent, Kind::NotFound);
    }
    if (parent->GetNodeType() == AE_NT_QUERY) {
        const bool holds = parent->GetAsStatement()->GetAsQuery()->GetOperand() == operand;
        return AERelationalOperandSlot(parent, holds ? Kind::Query : Kind::NotFound);
    }
    return AERelationalOperandSlot(parent, Kind::NotFound);
}

Support::AutoPtr<AERelationalExpr> AERelationalOperandSlot::Take() {
    switch (m_kind) {
    case Kind::Unary:
        return m_parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr()->TakeOperand();
    case Kind::SubQuery:
        return m_parent->GetAsRelationalExpr()->GetAsSubQuery()->TakeOperand();
    case Kind::Left:
        return m_parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr()->TakeLeftOperand();
    case Kind::Right:
        return m_parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr()->TakeRightOperand();
    case Kind::Query: {
        Support::AutoPtr<AEQueryOperation> operation =
            m_parent->GetAsStatement()->GetAsQuery()->TakeOperand();
        // Found only over a relational operand, so the downcast cannot fail.
        AERelationalExpr* relation = operation->GetAsRelationalExpr();
        operation.release();
        return Support::AutoPtr<AERelationalExpr>(relation);
    }
    case Kind::NotFound:
        break;
    }
    ThrowSEInvalidOperation("Take", kAERelationalOperandSlotUnit, __LINE__);
}

void AERelationalOperandSlot::Set(Support::AutoPtr<AERelationalExpr>&& operand) {
    if (!operand) {
        ThrowSEInvalidArgument(kAERelationalOperandSlotUnit, __LINE__);
    }
    switch (m_kind) {
    case Kind::Unary:
        m_parent->GetAsRelationalExpr()->GetAsUnaryRelationalExpr()->SetOperand(std::move(operand));
        return;
    case Kind::SubQuery:
        m_parent->GetAsRelationalExpr()->GetAsSubQuery()->SetOperand(std::move(operand));
        return;
    case Kind::Left:
        m_parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr()->SetLeftOperand(std::move(operand));
        return;
    case Kind::Right:
        m_parent->GetAsRelationalExpr()->GetAsBinaryRelationalExpr()->SetRightOperand(std::move(operand));
        return;
    case Kind::Query: {
        Support::AutoPtr<AEQueryOperation> operation(operand.release());
        m_parent->GetAsStatement()->GetAsQuery()->SetOperand(std::move(operation));
        return;
    }
    case Kind::NotFound:
        break;
    }
    ThrowSEInvalidOperation("Set", kAERelationalOperandSlotUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
