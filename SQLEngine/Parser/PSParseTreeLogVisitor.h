// PSParseTreeLogVisitor: writes a parse tree to a log, one line per node in pre-order, each indented by
// four blanks per ancestor.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class PSParseNode;

// Lines go through the log's debug operation with the text as the argument of "%s", never as the
// format, so a per-cent sign in a statement is written as it stands.
class PSParseTreeLogVisitor : public IParseTreeVisitor {
public:
    // The log is borrowed and must outlive the visitor.
    explicit PSParseTreeLogVisitor(Support::ILogger& log);
    ~PSParseTreeLogVisitor() override;

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override;

    // Writes root and everything below it, starting again at depth 0. Iterates with explicit stacks, so
    // a tree of any depth is written without recursion.
    void LogParseTree(PSParseNode* root);

    // Writes the node's line at the current depth and moves the depth on to the node that follows in
    // pre-order.
    virtual void WriteLogString(PSParseNode* node);

private:
    void UpdateDepth(PSParseNode* node);

    Support::ILogger& m_log;
    // 64 bits: a chain of AND or OR nests one level per operand, and nothing bounds its length.
    int64_t m_depth = 0;
    // The depth of each later sibling still to come.
    std::vector<int64_t> m_depthStack{0};
};

}  // namespace Orvex::SQLEngine
