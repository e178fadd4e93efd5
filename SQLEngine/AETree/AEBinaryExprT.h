// AEBinaryExprT: the node template for classes with a left and a right operand; it owns both and
// parents both.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

// Holders are AutoPtr (sole owner) or SharedPtr (counted value node) of the operand classes. A slot
// is empty only between a take and the next set.
template <class Base, class Left, class Right, class LeftHolder, class RightHolder>
class AEBinaryExprT : public Base {
public:
    // Either operand null throws "InvalidArgument"; both given operands are released.
    AEBinaryExprT(LeftHolder left, RightHolder right) : m_left(std::move(left)), m_right(std::move(right)) {
        if (!m_left || !m_right) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        AEHolderGet(m_left)->SetParent(this);
        AEHolderGet(m_right)->SetParent(this);
    }

    AEBinaryExprT(const AEBinaryExprT& other)
        : Base(other),
          m_left(AECloneOperand<LeftHolder>(AEHolderGet(other.m_left))),
          m_right(AECloneOperand<RightHolder>(AEHolderGet(other.m_right))) {
        AEParentIfPresent(this, m_left);
        AEParentIfPresent(this, m_right);
    }

    // A copy whose left operand the caller cloned already, so that a long left-deep chain can be copied
    // bottom-up by a loop instead of one nested call per level.
    AEBinaryExprT(const AEBinaryExprT& other, LeftHolder clonedLeft)
        : Base(other),
          m_left(std::move(clonedLeft)),
          m_right(AECloneOperand<RightHolder>(AEHolderGet(other.m_right))) {
        AEParentIfPresent(this, m_left);
        AEParentIfPresent(this, m_right);
    }

    // The right operand goes first.
    ~AEBinaryExprT() override {
        AEReleaseOperand(m_right);
        AEReleaseOperand(m_left);
    }

    uint64_t GetNumChildren() const override { return 2; }
    const AENode* GetChild(uint64_t index) const override {
        return const_cast<AEBinaryExprT*>(this)->ChildAt(index);
    }
    AENode* GetChild(uint64_t index) override { return ChildAt(index); }

    const Left* GetLeftOperand() const { return AEHolderGet(m_left); }
    Left* GetLeftOperand() { return AEHolderGet(m_left); }
    const Right* GetRightOperand() const { return AEHolderGet(m_right); }
    Right* GetRightOperand() { return AEHolderGet(m_right); }

    // A refused set leaves both the node and the caller's holder as they were.
    void SetLeftOperand(LeftHolder&& operand) {
        AEInstallOperand(this, m_left, std::move(operand), "SetLeftOperand", kTemplateUnit);
    }
    void SetRightOperand(RightHolder&& operand) {
        AEInstallOperand(this, m_right, std::move(operand), "SetRightOperand", kTemplateUnit);
    }

    // A taken operand keeps naming this node as its parent until another node stores it.
    LeftHolder TakeLeftOperand() { return AETakeOperand(m_left, "TakeLeftOperand", kTemplateUnit); }
    RightHolder TakeRightOperand() { return AETakeOperand(m_right, "TakeRightOperand", kTemplateUnit); }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AEBinaryExprT";

    AENode* ChildAt(uint64_t index) {
        if (index == 0) {
            return AEHolderGet(m_left);
        }
        if (index == 1) {
            return AEHolderGet(m_right);
        }
        ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
    }

    LeftHolder m_left;
    RightHolder m_right;
};

}  // namespace Orvex::SQLEngine
