// ETBinaryExprT: the execution-node template for classes with a left and a right operand, which it
// holds for life.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETOperandHolder.h"

namespace Orvex::SQLEngine {

// Holders are AutoPtr (the node owns the operand) or SharedPtr (a value shared with other nodes).
template <class Base, class Left, class Right, class LeftHolder, class RightHolder>
class ETBinaryExprT : public Base {
public:
    // Either operand null throws "InvalidArgument"; both given operands are released.
    ETBinaryExprT(LeftHolder left, RightHolder right) : m_left(std::move(left)), m_right(std::move(right)) {
        if (!m_left || !m_right) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
    }

    uint64_t GetNumChildren() const override { return 2; }
    ETNode* GetChild(uint64_t index) override {
        if (index == 0) {
            return ETHolderGet(m_left);
        }
        if (index == 1) {
            return ETHolderGet(m_right);
        }
        ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
    }

    Left* GetLeftOperand() const { return ETHolderGet(m_left); }
    Right* GetRightOperand() const { return ETHolderGet(m_right); }

protected:
    // For a subclass that takes its operands apart itself (a long chain destroyed without recursion).
    LeftHolder& GetLeftHolder() { return m_left; }
    RightHolder& GetRightHolder() { return m_right; }

private:
    static constexpr const char* kTemplateUnit = "ETBinaryExprT";

    // Members go in reverse order: the right operand is released first, then the left.
    LeftHolder m_left;
    RightHolder m_right;
};

}  // namespace Orvex::SQLEngine
