// AETreeWalker: a pre-order walk over a subtree, one node per call, with an explicit stack so that
// the depth of a tree never limits it.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEInlineBufferT.h"

namespace Orvex::SQLEngine {

class AENode;

// The tree must outlive the walker and must not be restructured during the walk; a user that changed
// the tree restarts by assigning a new walker over the root.
class AETreeWalker {
public:
    // A null root throws "InvalidArgument".
    explicit AETreeWalker(AENode* root);

    bool HasMore() const { return m_nextNode != nullptr; }
    // Null once the walk is exhausted.
    AENode* PeekNext() const { return m_nextNode; }
    // The depth below the root of the node the next GetNext returns; none pending throws.
    uint64_t GetNextLevel() const;
    // Never null; none pending throws "InvalidOperation".
    AENode* GetNext();
    // The nodes below the node last returned are not returned; before the first GetNext throws.
    void SkipCurSubTree();

private:
    // A node whose children are being walked, and the index of the next child to ask for; the count
    // is asked anew at every step, so children added or taken in between are seen.
    struct Level {
        AENode* node;
        uint64_t nextChild;
    };

    void Advance();

    // The first levels sit in the walker itself: a walker is made for every few expressions a
    // statement checks, and most walks never go deeper, so they touch no heap.
    AEInlineBufferT<Level, 16> m_levels;
    AENode* m_currentNode = nullptr;
    AENode* m_nextNode;
};

}  // namespace Orvex::SQLEngine
