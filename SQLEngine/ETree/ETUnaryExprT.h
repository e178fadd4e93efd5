// ETUnaryExprT: the execution-node template for classes with one operand, which it holds for life.
#pragma once

#include <cstdint>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETOperandHolder.h"

namespace Orvex::SQLEngine {

// Holder is AutoPtr<Operand> (the node owns it) or SharedPtr<Operand> (a value shared with other
// nodes). Unlike the algebra tree, an execution node never gives its operand up.
template <class Base, class Operand, class Holder>
class ETUnaryExprT : public Base {
public:
    // A null operand throws "InvalidArgument" and the node is not made.
    explicit ETUnaryExprT(Holder operand) : m_operand(std::move(operand)) {
        if (!m_operand) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
    }

    uint64_t GetNumChildren() const override { return 1; }
    ETNode* GetChild(uint64_t index) override {
        if (index != 0) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return ETHolderGet(m_operand);
    }

    Operand* GetOperand() const { return ETHolderGet(m_operand); }

private:
    static constexpr const char* kTemplateUnit = "ETUnaryExprT";

    Holder m_operand;
};

}  // namespace Orvex::SQLEngine
