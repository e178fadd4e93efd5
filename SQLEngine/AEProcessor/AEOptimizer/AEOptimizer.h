// AEOptimizer: the interface of the optimizer driver and of each of its passes: rewrite a statement's
// algebra tree in place.
#pragma once

namespace Orvex::SQLEngine {

class AEStatement;

class AEOptimizer {
public:
    virtual ~AEOptimizer() = default;

    // Rewrites the tree below the statement in place; the statement stays the caller's.
    virtual void Optimize(AEStatement* statement) = 0;

protected:
    AEOptimizer() = default;
    AEOptimizer(const AEOptimizer&) = default;
    AEOptimizer& operator=(const AEOptimizer&) = default;
};

}  // namespace Orvex::SQLEngine
