// ETNodeIterator: steps through the children of one execution node, left to right.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ETNode;

// The node is not owned and must outlive the iterator.
class ETNodeIterator {
public:
    // A null node throws "InvalidArgument".
    explicit ETNodeIterator(ETNode* node);

    bool HasMore() const;
    // None left throws "InvalidOperation" ("GetNext").
    ETNode* GetNext();

private:
    uint64_t m_nextIndex = 0;
    ETNode* m_node;
};

}  // namespace Orvex::SQLEngine
