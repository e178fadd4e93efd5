// AETreeLogVisitor: writes one algebra-tree node per line into the tree log, indented four spaces
// per level of depth, for people who debug queries.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Driven by a tree walker: SetLevel with the walker's next level, then the node's Accept. The lines
// hold literal values, so the log is written only while its engine property asks for it.
class AETreeLogVisitor : public AENodeVisitor {
public:
    // The log is not owned.
    explicit AETreeLogVisitor(Support::ILogger* log);

    void SetLevel(uint64_t level) { m_level = level; }

protected:
    void DefaultVisit(AENode* node) override;

private:
    Support::ILogger* m_log;
    uint64_t m_level = 0;
};

}  // namespace Orvex::SQLEngine
