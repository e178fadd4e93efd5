// ETTreeLogVisitor: writes one execution-tree node per line into the tree log, indented four spaces
// per level of depth.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Driven by a tree walker: SetLevel with the walker's next level, then the node's Accept. Every node
// ends in DefaultVisit, so the line is the node's own log text: class, table and column names, never a
// literal's or a parameter's value.
class ETTreeLogVisitor : public ETNodeVisitor {
public:
    // The log is not owned.
    explicit ETTreeLogVisitor(Support::ILogger* log);

    void SetLevel(uint64_t level) { m_level = level; }

protected:
    void DefaultVisit(ETNode* node) override;

private:
    Support::ILogger* m_log;
    uint64_t m_level = 0;
};

}  // namespace Orvex::SQLEngine
