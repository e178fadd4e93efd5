// AEValueExprBuilder: turns a value expression of the parse tree into a value node: literals and
// escapes, NULL and DEFAULT, parameter markers, columns, arithmetic, signs, aggregates and scalar
// subqueries; CASE forms and scalar functions go to their own builders.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEValueExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>> {
public:
    // The scope resolves columns and records the clause; it is not owned.
    explicit AEValueExprBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitFlagParseNode(PSFlagParseNode* node) override;
    // An identifier in a value position is character text.
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;
    // The marker's parameter is registered with the statement's context.
    void VisitParameterParseNode(PSParameterParseNode* node) override;
    void VisitLiteralParseNode(PSLiteralParseNode* node) override;
    void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node) override;

private:
    void BuildBinaryArithmetic(PSNonTerminalParseNode* node);
    void BuildUnarySign(PSNonTerminalParseNode* node, bool isMinus);
    void BuildAggregate(int32_t kind, PSNonTerminalParseNode* node);
    void BuildEscapeLiteral(PSNonTerminalParseNode* node, int32_t literalType);
    void BuildScalarSubQuery(PSNonTerminalParseNode* node);
};

}  // namespace Orvex::SQLEngine
