// AESortSpecListBuilder: an ORDER BY list as two parallel results: one sort key per item, and per item
// the select-list position it sorts on (by alias or name, by number, or still to be resolved against
// the select list) and its direction.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AESortSpec.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AESortSpecListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>> {
public:
    // The scope and the block's select list are not owned.
    AESortSpecListBuilder(AEQueryScope* scope, AEValueList* selectList);

    // A PS_NT_SORT_SPECIFICATION_LIST.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    // The keys' positions and directions in ORDER BY order, once; a key not matched to a select-list
    // item has AE_NO_COLUMN. Nothing to hand over throws "InvalidOperation" ("TakeSortSpecs").
    Support::AutoPtr<std::vector<AESortSpec>> TakeSortSpecs();

private:
    bool FindSelectListColumn(PSParseNode* columnReference, uint16_t& out_position);
    static bool IsAscending(const PSParseNode* direction);
    static uint16_t GetPositionFromLiteral(const AEValueExpr& key);

    Support::AutoPtr<std::vector<AESortSpec>> m_sortSpecs;
    AEValueList* m_selectList;
};

}  // namespace Orvex::SQLEngine
