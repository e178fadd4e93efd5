// ETNode: the root of every execution-tree node: node type, indexed children, visitor entry and the
// text that names it in tree logs.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class ETNodeIterator;
class ETNodeVisitor;

class ETNode {
public:
    ETNode() = default;
    ETNode(const ETNode&) = delete;
    ETNode& operator=(const ETNode&) = delete;
    virtual ~ETNode() = default;

    virtual void Accept(ETNodeVisitor& visitor) = 0;
    virtual int32_t GetNodeType() const = 0;
    virtual uint64_t GetNumChildren() const = 0;
    // Stays owned by this node.
    virtual ETNode* GetChild(uint64_t index) = 0;
    virtual Support::orvex_wstring GetLogString() const = 0;
    virtual bool IsRelational() const { return false; }

    // Over this node's children, positioned at the first.
    ETNodeIterator GetChildIterator();
};

}  // namespace Orvex::SQLEngine
