// AEColumnBuilder: resolves a column reference (or a bare column name) in the query scope and its
// enclosing scopes and makes the column node.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

struct QualifiedColumnNameView;

class AEColumnBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>> {
public:
    explicit AEColumnBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
    void VisitIdentifierParseNode(PSIdentifierParseNode* node) override;

private:
    void BuildColumn(const QualifiedColumnNameView& name);
};

}  // namespace Orvex::SQLEngine
