// AENodeIterator: walks the direct children of one node, asking the child count anew at every step.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class AENode;

// A small value; valid while its node lives. Children added or taken in between are seen.
class AENodeIterator {
public:
    // A null node throws "InvalidArgument".
    explicit AENodeIterator(AENode* node);

    bool HasMore() const;
    // The next child (null for an empty slot); past the last child throws "InvalidOperation".
    AENode* GetNext();
    AENode* GetNode() const { return m_node; }

private:
    uint64_t m_nextIndex = 0;
    AENode* m_node;
};

}  // namespace Orvex::SQLEngine
