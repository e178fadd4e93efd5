// PSTreeWalker: visits a whole parse subtree depth first, parent before children, children left to
// right, and tells the depth of the node it returns next.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEInlineBufferT.h"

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
    // A node whose children are being walked, and the index of the next one; the count is asked at
    // every step.
    struct Level {
        PSParseNode* node;
        uint64_t nextChild;
    };

    // The first levels sit in the walker itself: the builders walk a clause or two per statement, and
    // those walks rarely go deeper, so they touch no heap.
    AEInlineBufferT<Level, 16> m_stack;
    PSParseNode* m_next;
};

}  // namespace Orvex::SQLEngine
