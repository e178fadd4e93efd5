// AETableConstructorListBuilder: a VALUES list as one-row table constructors joined by UNION ALL,
// earlier rows innermost.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AETableConstructorListBuilder
    : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>> {
public:
    // A null scope throws "InvalidArgument"; the scope is not owned.
    explicit AETableConstructorListBuilder(AEQueryScope* scope);

    // Rows of unequal width are SQL error 95.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
