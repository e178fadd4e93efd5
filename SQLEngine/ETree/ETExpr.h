// ETExpr: the base of every execution node that takes part in the open, reset and close protocol.
#pragma once

#include "SQLEngine/ETree/ETNode.h"

namespace Orvex::SQLEngine {

// Open before the first value, truth value or row is asked; Reset to read again without closing.
class ETExpr : public ETNode {
public:
    virtual void Close() = 0;
    // Whether the node and its children are open.
    virtual bool IsOpen() const = 0;
    virtual void Reset() = 0;
};

}  // namespace Orvex::SQLEngine
