// AEUnaryExprT: the node template for classes with one operand; it owns the operand and parents it.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

// Holder is AutoPtr<Operand> (sole owner) or SharedPtr<Operand> (counted value node). The slot is
// empty only between a take and the next set: replacing an operand is always take, then set.
template <class Base, class Operand, class Holder>
class AEUnaryExprT : public Base {
public:
    // A null operand throws "InvalidArgument" and the node is not made.
    // An empty slot, for classes whose operand is optional and set later.
    AEUnaryExprT() = default;

    explicit AEUnaryExprT(Holder operand) : m_operand(std::move(operand)) {
        if (!m_operand) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        AEHolderGet(m_operand)->SetParent(this);
    }

    AEUnaryExprT(const AEUnaryExprT& other)
        : Base(other), m_operand(AECloneOperand<Holder>(AEHolderGet(other.m_operand))) {
        AEParentIfPresent(this, m_operand);
    }

    ~AEUnaryExprT() override { AEReleaseOperand(m_operand); }

    uint64_t GetNumChildren() const override { return 1; }
    const AENode* GetChild(uint64_t index) const override {
        if (index != 0) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return AEHolderGet(m_operand);
    }
    AENode* GetChild(uint64_t index) override {
        if (index != 0) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return AEHolderGet(m_operand);
    }

    const Operand* GetOperand() const { return AEHolderGet(m_operand); }
    Operand* GetOperand() { return AEHolderGet(m_operand); }

    // A refused set leaves both the node and the caller's holder as they were.
    void SetOperand(Holder&& operand) {
        AEInstallOperand(this, m_operand, std::move(operand), "SetOperand", kTemplateUnit);
    }

    // The taken operand keeps naming this node as its parent until another node stores it.
    Holder TakeOperand() { return AETakeOperand(m_operand, "TakeOperand", kTemplateUnit); }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AEUnaryExprT";

    Holder m_operand;
};

}  // namespace Orvex::SQLEngine
