// AERowValueListBuilder: a row value constructor (a VALUES row, a predicate's row operand) as a value
// list, values in the order written.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AERowValueListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>> {
public:
    // The scope is not owned.
    explicit AERowValueListBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    // Any non-terminal: one value per child; none gives an empty list.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;
};

}  // namespace Orvex::SQLEngine
