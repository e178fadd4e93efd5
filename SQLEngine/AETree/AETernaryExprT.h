// AETernaryExprT: the node template for classes with three operands; it owns and parents all three.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

// The operands keep the rules of the one- and two-operand templates: every slot filled after
// construction, emptied only between a take and the next set.
template <class Base, class First, class Second, class Third, class FirstHolder, class SecondHolder,
          class ThirdHolder>
class AETernaryExprT : public Base {
public:
    AETernaryExprT(FirstHolder first, SecondHolder second, ThirdHolder third)
        : m_first(std::move(first)), m_second(std::move(second)), m_third(std::move(third)) {
        if (!m_first || !m_second || !m_third) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        AEHolderGet(m_first)->SetParent(this);
        AEHolderGet(m_second)->SetParent(this);
        AEHolderGet(m_third)->SetParent(this);
    }

    AETernaryExprT(const AETernaryExprT& other)
        : Base(other),
          m_first(AECloneOperand<FirstHolder>(AEHolderGet(other.m_first))),
          m_second(AECloneOperand<SecondHolder>(AEHolderGet(other.m_second))),
          m_third(AECloneOperand<ThirdHolder>(AEHolderGet(other.m_third))) {
        AEParentIfPresent(this, m_first);
        AEParentIfPresent(this, m_second);
        AEParentIfPresent(this, m_third);
    }

    // The last operand goes first.
    ~AETernaryExprT() override {
        AEReleaseOperand(m_third);
        AEReleaseOperand(m_second);
        AEReleaseOperand(m_first);
    }

    uint64_t GetNumChildren() const override { return 3; }
    const AENode* GetChild(uint64_t index) const override {
        return const_cast<AETernaryExprT*>(this)->ChildAt(index);
    }
    AENode* GetChild(uint64_t index) override { return ChildAt(index); }

    const First* GetFirstOperand() const { return AEHolderGet(m_first); }
    First* GetFirstOperand() { return AEHolderGet(m_first); }
    const Second* GetSecondOperand() const { return AEHolderGet(m_second); }
    Second* GetSecondOperand() { return AEHolderGet(m_second); }
    const Third* GetThirdOperand() const { return AEHolderGet(m_third); }
    Third* GetThirdOperand() { return AEHolderGet(m_third); }

    void SetFirstOperand(FirstHolder&& operand) {
        AEInstallOperand(this, m_first, std::move(operand), "SetFirstOperand", kTemplateUnit);
    }
    void SetSecondOperand(SecondHolder&& operand) {
        AEInstallOperand(this, m_second, std::move(operand), "SetSecondOperand", kTemplateUnit);
    }
    void SetThirdOperand(ThirdHolder&& operand) {
        AEInstallOperand(this, m_third, std::move(operand), "SetThirdOperand", kTemplateUnit);
    }

    FirstHolder TakeFirstOperand() { return AETakeOperand(m_first, "TakeFirstOperand", kTemplateUnit); }
    SecondHolder TakeSecondOperand() { return AETakeOperand(m_second, "TakeSecondOperand", kTemplateUnit); }
    ThirdHolder TakeThirdOperand() { return AETakeOperand(m_third, "TakeThirdOperand", kTemplateUnit); }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AETernaryExprT";

    AENode* ChildAt(uint64_t index) {
        switch (index) {
        case 0:
            return AEHolderGet(m_first);
        case 1:
            return AEHolderGet(m_second);
        case 2:
            return AEHolderGet(m_third);
        default:
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
    }

    FirstHolder m_first;
    SecondHolder m_second;
    ThirdHolder m_third;
};

}  // namespace Orvex::SQLEngine
