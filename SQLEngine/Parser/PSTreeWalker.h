// PSTreeWalker: visits a whole parse subtree depth first, parent before children, children left to
// right, and tells the depth of the node it returns next.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/Parser/PSNodeIterator.h"

namespace Orvex::SQLEngine {

class PSParseNode;

// Keeps one child iterator per level on its own stack, so a tree of any depth is walked without
// recursion. The tree must not change during the walk.
class PSTreeWalker {
public:
    // SEInvalidArgumentException for a null root.
    explicit PSTreeWalker(PSParseNode* root);

    bool HasMore() const { return m_next != nullptr; }
    // The depth of the node GetNext returns next (the root is 0); SEInvalidOperationException
    // "GetNextLevel" once the walk is over.
    uint64_t GetNextLevel() const;
    // SEInvalidOperationException "GetNext" once the walk is over; a failure leaves the walker as it was.
    PSParseNode* GetNext();

private:
    std::vector<PSNodeIterator> m_stack;
    PSParseNode* m_next;
};

}  // namespace Orvex::SQLEngine
