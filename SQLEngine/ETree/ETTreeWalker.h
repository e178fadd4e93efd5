// ETTreeWalker: a depth-first, pre-order walk over an execution tree, one node per call, with the
// depth of each node; an explicit stack, so the depth of a tree never limits it.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETNodeIterator.h"

namespace Orvex::SQLEngine {

class ETNode;

// The tree must outlive the walker and must not change during the walk.
class ETTreeWalker {
public:
    // A null root throws "InvalidArgument".
    explicit ETTreeWalker(ETNode* root);

    bool HasMore() const { return m_nextNode != nullptr; }
    // The depth of the node the next GetNext returns: 0 for the root. After the walk "InvalidOperation".
    uint64_t GetNextLevel() const;
    // After the walk "InvalidOperation".
    ETNode* GetNext();

private:
    // One iterator per node whose children are still being walked; the innermost is last.
    std::vector<ETNodeIterator> m_stack;
    ETNode* m_nextNode;
};

}  // namespace Orvex::SQLEngine
