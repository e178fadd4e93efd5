// AETerminalExprT: the node template for classes without children.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

template <class Base>
class AETerminalExprT : public Base {
public:
    AETerminalExprT() = default;
    AETerminalExprT(const AETerminalExprT& other) : Base(other) {}

    uint64_t GetNumChildren() const override { return 0; }
    const AENode* GetChild(uint64_t) const override { ThrowSEInvalidArgument(kTemplateUnit, __LINE__); }
    AENode* GetChild(uint64_t) override { ThrowSEInvalidArgument(kTemplateUnit, __LINE__); }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AETerminalExprT";
};

}  // namespace Orvex::SQLEngine
