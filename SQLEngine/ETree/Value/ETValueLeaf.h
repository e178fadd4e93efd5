// ETValueLeaf: the base of value nodes without children that hold nothing open: always open, and
// opening, closing or resetting one does nothing.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/Value/ETValueExpr.h"

namespace Orvex::SQLEngine {

class ETValueLeaf : public ETValueExpr {
public:
    uint64_t GetNumChildren() const override { return 0; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void Open() override {}
};

}  // namespace Orvex::SQLEngine
