// AESelectListBuilder: a select list as the block's projection list: each value with its alias, * as
// every column of every table of the block, and t.* as the columns of one table.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEColumnIterator;

class AESelectListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>> {
public:
    // The scope is not owned.
    explicit AESelectListBuilder(AEQueryScope* scope) : AEBuilderBaseT(scope) {}

    // A PS_NT_SELECT_LIST; a list that yields no item is refused.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

private:
    Support::SharedPtr<AEValueExpr> BuildDerivedColumn(PSParseNode* node);
    void ExpandAsterisk(PSParseNode* node);
    void AddColumns(AEColumnIterator iterator);
};

}  // namespace Orvex::SQLEngine
