#include "SQLEngine/AEProcessor/AEBuilder/AEParseTreeVisitor.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"

namespace Orvex::SQLEngine {

void AEParseTreeVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitNullParseNode(PSNullParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitFlagParseNode(PSFlagParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitParameterParseNode(PSParameterParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitLiteralParseNode(PSLiteralParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::VisitScalarFnParseNode(PSScalarFnParseNode* node) {
    DefaultVisit(node);
}

void AEParseTreeVisitor::DefaultVisit(PSParseNode*) {
    ThrowSEInvalidParseTree("AEBuilder\\AEParseTreeVisitor", __LINE__);
}

}  // namespace Orvex::SQLEngine
