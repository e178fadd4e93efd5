// ETLiteral: the base of the execution tree's constant values: a leaf that is always open, with one
// node type and one visit operation for every literal class.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::SQLEngine {

// Open, Close, Reset and Update do nothing, in any order and any number of times.
class ETLiteral : public ETValueLeaf {
public:
    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    // Throws "InvalidArgument" for every index.
    ETNode* GetChild(uint64_t index) override;

    static constexpr int32_t kNodeType = 26;
};

}  // namespace Orvex::SQLEngine
