// ETNodeIterator: steps through the children of one execution node, first to last.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ETNode;

class ETNodeIterator {
public:
    // The node is borrowed; null throws "InvalidArgument".
    explicit ETNodeIterator(ETNode* node);

    bool HasMore() const;
    // Stays owned by the node; past the last child throws "InvalidOperation".
    ETNode* GetNext();

private:
    uint64_t m_nextIndex = 0;
    ETNode* m_node;
};

}  // namespace Orvex::SQLEngine
