// AETableRefListBuilder: a FROM list: its table references joined left-deep by cross joins in the
// order written.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AETableRefListBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // A null scope throws "InvalidArgument".
    explicit AETableRefListBuilder(AEQueryScope* scope);

    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
