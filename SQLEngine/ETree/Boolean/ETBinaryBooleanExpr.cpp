#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

#include <utility>

namespace Orvex::SQLEngine {

ETBinaryBooleanExpr::ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> left,
                                         Support::AutoPtr<ETBooleanExpr> right)
    : ETBinaryExprT(std::move(left), std::move(right)) {}

ETBinaryBooleanExpr::~ETBinaryBooleanExpr() {
    // Connectives below are emptied before they are deleted, so each deletion is one level deep.
    std::vector<Support::AutoPtr<ETBooleanExpr>> pending;
    pending.push_back(std::move(GetLeftHolder()));
    pending.push_back(std::move(GetRightHolder()));
    while (!pending.empty()) {
        Support::AutoPtr<ETBooleanExpr> node = std::move(pending.back());
        pending.pop_back();
        if (auto* connective = dynamic_cast<ETBinaryBooleanExpr*>(node.get())) {
            pending.push_back(std::move(connective->GetLeftHolder()));
            pending.push_back(std::move(connective->GetRightHolder()));
        }
    }
}

const std::vector<ETBooleanExpr*>& ETBinaryBooleanExpr::GetTerms() const {
    if (!m_terms.empty()) {
        return m_terms;
    }
    const int32_t connective = GetNodeType();
    std::vector<ETBooleanExpr*> stack{GetRightOperand(), GetLeftOperand()};
    while (!stack.empty()) {
        ETBooleanExpr* node = stack.back();
        stack.pop_back();
        const auto* same =
            node->GetNodeType() == connective ? dynamic_cast<const ETBinaryBooleanExpr*>(node) : nullptr;
        if (same != nullptr) {
            stack.push_back(same->GetRightOperand());
            stack.push_back(same->GetLeftOperand());
        } else {
            m_terms.push_back(node);
        }
    }
    return m_terms;
}

ETBoolean ETBinaryBooleanExpr::EvaluateTerms(ETBoolean decisive) {
    ETBoolean result = !decisive;
    for (ETBooleanExpr* term : GetTerms()) {
        const ETBoolean answer = term->Evaluate();
        if (answer == decisive) {
            return decisive;
        }
        if (answer == ET_UNKNOWN) {
            result = ET_UNKNOWN;
        }
    }
    return result;
}

void ETBinaryBooleanExpr::Open() {
    for (ETBooleanExpr* term : GetTerms()) {
        term->Open();
    }
}

void ETBinaryBooleanExpr::Close() {
    for (ETBooleanExpr* term : GetTerms()) {
        term->Close();
    }
}

bool ETBinaryBooleanExpr::IsOpen() const {
    for (ETBooleanExpr* term : GetTerms()) {
        if (!term->IsOpen()) {
            return false;
        }
    }
    return true;
}

void ETBinaryBooleanExpr::Reset() {
    for (ETBooleanExpr* term : GetTerms()) {
        term->Reset();
    }
}

}  // namespace Orvex::SQLEngine
