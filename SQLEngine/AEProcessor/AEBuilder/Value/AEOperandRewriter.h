// AEOperandRewriter: puts the rewritten form of each value operand of a node back into its slot; the
// value composer and the outer-reference processor rewrite operands this way.
#pragma once

#include <utility>

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// rewrite takes the operand (AEValueExpr*) and returns its replacement (SharedPtr<AEValueExpr>), which
// may be the operand itself. Each slot is emptied first, as the nodes' setters require.
class AEOperandRewriter {
public:
    AEOperandRewriter() = delete;

    template <class Node, class Rewrite>
    static void Left(Node* node, Rewrite&& rewrite) {
        Support::SharedPtr<AEValueExpr> operand = node->TakeLeftOperand();
        node->SetLeftOperand(rewrite(operand.Get()));
    }

    template <class Node, class Rewrite>
    static void Right(Node* node, Rewrite&& rewrite) {
        Support::SharedPtr<AEValueExpr> operand = node->TakeRightOperand();
        node->SetRightOperand(rewrite(operand.Get()));
    }

    template <class Node, class Rewrite>
    static void Operand(Node* node, Rewrite&& rewrite) {
        Support::SharedPtr<AEValueExpr> operand = node->TakeOperand();
        node->SetOperand(rewrite(operand.Get()));
    }

    // A CASE without ELSE is left alone.
    template <class Node, class Rewrite>
    static void Else(Node* node, Rewrite&& rewrite) {
        if (!node->HasElseClause()) {
            return;
        }
        Support::SharedPtr<AEValueExpr> operand = node->TakeElseClause();
        node->SetElseClause(rewrite(operand.Get()));
    }

    template <class Node, class Rewrite>
    static void CaseOperand(Node* node, Rewrite&& rewrite) {
        Support::SharedPtr<AEValueExpr> operand = node->TakeCaseOperand();
        node->SetCaseOperand(rewrite(operand.Get()));
    }
};

}  // namespace Orvex::SQLEngine
