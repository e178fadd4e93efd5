// PSNodeIterator: steps through the children of one parse node, left to right.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class PSParseNode;

// A value type that owns nothing; it asks the node for its child count on every call, so an iterator
// over a leaf is valid and simply has nothing to return.
class PSNodeIterator {
public:
    // SEInvalidArgumentException for a null node.
    explicit PSNodeIterator(PSParseNode* node);

    bool HasMore() const;
    // SEInvalidOperationException "GetNext" past the last child; the iterator is then unchanged.
    PSParseNode* GetNext();

private:
    uint64_t m_index = 0;
    PSParseNode* m_node;
};

}  // namespace Orvex::SQLEngine
