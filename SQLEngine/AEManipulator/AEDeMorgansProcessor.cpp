#include "SQLEngine/AEManipulator/AEDeMorgansProcessor.h"

#include <utility>

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBinaryBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEDeMorgansProcessorUnit = "AEManipulator\\AEDeMorgansProcessor";

struct DeMorganNegation {
    int32_t op;
    int32_t negated;
};

constexpr DeMorganNegation kDeMorganNegations[] = {
    {AE_COMPARISON_EQ, AE_COMPARISON_NE}, {AE_COMPARISON_NE, AE_COMPARISON_EQ},
    {AE_COMPARISON_GT, AE_COMPARISON_LE}, {AE_COMPARISON_GE, AE_COMPARISON_LT},
    {AE_COMPARISON_LT, AE_COMPARISON_GE}, {AE_COMPARISON_LE, AE_COMPARISON_GT},
};
static_assert(sizeof(kDeMorganNegations) / sizeof(kDeMorganNegations[0]) == 6, "one row per operator");

// Whether a condition standing under parent can be replaced there, and on which side (by identity, so
// that of two equal operands the one given is replaced).
bool DeMorganReplaceableUnder(const AENode& parent, const AENode& node, bool& out_left) {
    out_left = true;
    switch (parent.GetNodeType()) {
    case AE_NT_AND:
    case AE_NT_OR: {
        const AEBinaryBooleanExpr* binary = parent.GetAsBooleanExpr()->GetAsBinaryBooleanExpr();
        out_left = binary->GetLeftOperand() == &node;
        return out_left || binary->GetRightOperand() == &node;
    }
    case AE_NT_NOT:
        return parent.GetAsBooleanExpr()->GetAsNot()->GetOperand() == &node;
    case AE_NT_SELECT:
        return parent.GetAsRelationalExpr()->GetAsSelect()->GetSelectCond() == &node;
    case AE_NT_JOIN:
        return parent.GetAsRelationalExpr()->GetAsJoin()->GetJoinCond() == &node;
    default:
        return false;
    }
}

}  // namespace

AEBooleanExpr* AEDeMorgansProcessor::Process(DSIExtDataEngineContext* context, AEBooleanExpr* negation) {
    if (negation == nullptr || negation->GetNodeType() != AE_NT_NOT) {
        ThrowSEInvalidArgument(kAEDeMorgansProcessorUnit, __LINE__);
    }
    AENot* node = negation->GetAsNot();
    if (node->GetOperand() != nullptr && node->GetOperand()->GetNodeType() == AE_NT_COMPARISON) {
        return NegateComparison(context, negation);
    }
    for (AETreeWalker walker(negation); walker.HasMore();) {
        AENode* next = walker.GetNext();
        if (next->IsBooleanExpr()) {
            next->GetAsBooleanExpr()->SetOptimized(true);
        }
    }
    return negation;
}

AEComparison* AEDeMorgansProcessor::NegateComparison(DSIExtDataEngineContext* context,
                                                     AEBooleanExpr* negation) {
    if (negation == nullptr || negation->GetNodeType() != AE_NT_NOT) {
        ThrowSEInvalidArgument(kAEDeMorgansProcessorUnit, __LINE__);
    }
    AENot* node = negation->GetAsNot();
    if (node->GetOperand() == nullptr || node->GetOperand()->GetNodeType() != AE_NT_COMPARISON) {
        ThrowSEInvalidArgument(kAEDeMorgansProcessorUnit, __LINE__);
    }
    AEComparison* comparison = node->GetOperand()->GetAsComparison();
    const int32_t negated = NegateOperator(comparison->GetComparisonOp());
    AENode* parent = negation->GetParent();
    bool left = true;
    if (parent == nullptr || !DeMorganReplaceableUnder(*parent, *negation, left)) {
        ThrowSEInvalidArgument(kAEDeMorgansProcessorUnit, __LINE__);
    }
    Support::AutoPtr<AEValueList> right = comparison->TakeRightOperand();
    Support::AutoPtr<AEValueList> leftOperand = comparison->TakeLeftOperand();
    Support::AutoPtr<AEComparison> replacement(
        new AEComparison(context, negated, std::move(leftOperand), std::move(right)));
    AEComparison* result = replacement.get();
    AETreeManipulator::ReplaceCondition(*parent, Support::AutoPtr<AEBooleanExpr>(replacement.release()),
                                        left);
    return result;
}

int32_t AEDeMorgansProcessor::NegateOperator(int32_t comparisonOp) {
    for (const DeMorganNegation& row : kDeMorganNegations) {
        if (row.op == comparisonOp) {
            return row.negated;
        }
    }
    ThrowSEInvalidArgument(kAEDeMorgansProcessorUnit, __LINE__);
}

}  // namespace Orvex::SQLEngine
