// AEParseTreeVisitor: the parse-tree visitor every algebra-tree builder derives from; each visit it does
// not override ends in DefaultVisit, which refuses the node.
#pragma once

#include "SQLEngine/Parser/IParseTreeVisitor.h"

namespace Orvex::SQLEngine {

class PSParseNode;

class AEParseTreeVisitor : public IParseTreeVisitor {
public:
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitNullParseNode(PSNullParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;
    void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) override;
    void VisitScalarFnParseNode(PSScalarFnParseNode* node) override;

protected:
    // A builder handed a node class it does not build: SEInvalidParseTreeException "InvalidParseTree".
    [[noreturn]] virtual void DefaultVisit(PSParseNode* node);
};

}  // namespace Orvex::SQLEngine
