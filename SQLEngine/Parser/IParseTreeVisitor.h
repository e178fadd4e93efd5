// IParseTreeVisitor: one visit operation per parse-node class; a node's Accept calls the one of its class.
#pragma once

namespace Orvex::SQLEngine {

class PSFlagParseNode;
class PSIdentifierParseNode;
class PSIntervalDataTypeParseNode;
class PSIntervalLiteralParseNode;
class PSLiteralParseNode;
class PSNonTerminalParseNode;
class PSNullParseNode;
class PSParameterParseNode;
class PSScalarFnParseNode;

// The node passed is never null.
class IParseTreeVisitor {
public:
    virtual ~IParseTreeVisitor() = default;

    virtual void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) = 0;
    virtual void VisitNullParseNode(PSNullParseNode* node) = 0;
    virtual void VisitFlagParseNode(PSFlagParseNode* node) = 0;
    virtual void VisitIdentifierParseNode(PSIdentifierParseNode* node) = 0;
    virtual void VisitParameterParseNode(PSParameterParseNode* node) = 0;
    virtual void VisitLiteralParseNode(PSLiteralParseNode* node) = 0;
    virtual void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) = 0;
    virtual void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) = 0;
    virtual void VisitScalarFnParseNode(PSScalarFnParseNode* node) = 0;
};

}  // namespace Orvex::SQLEngine
