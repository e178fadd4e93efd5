// AEGroupListBuilder: turns the items of a GROUP BY list into the block's grouping list: one proxy
// column per distinct grouping expression, each registered with the query scope; a positional item
// names a select-list expression by its number.
#pragma once

#include <cstdint>
#include <map>

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEValueExpr;

class AEGroupListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>> {
public:
    // grouping-list index -> 0-based select-list position, for the items written as a position.
    using PositionMap = std::map<uint64_t, uint64_t>;

    // The select list's items are checked now: a positional item builds the expression of the item it
    // names again. The scope and the select list (PS_NT_SELECT_LIST) are not owned.
    AEGroupListBuilder(AEQueryScope* scope, PSNonTerminalParseNode* selectList);

    // A PS_NT_GROUPBY_EXPRESSION_LIST.
    void VisitNonTerminalParseNode(PSNonTerminalParseNode* node) override;

    const PositionMap& GetPositionMap() const { return m_positionMap; }

    // True for an unsigned-integer literal, with the 0-based select-list position in out_position;
    // a number that is 0 or beyond 16 bits throws SQL error 67 "GroupByPositionNumberOutOfRange".
    // Any other item answers false and leaves out_position alone. Whether the position lies within
    // the select list is the caller's test.
    static bool GetGroupByPosition(const AEValueExpr& item, uint16_t& out_position);

private:
    // True when the select list holds a star item, whose positions cannot be known here. Without one,
    // every item is a derived column.
    bool CheckSelectListItems(PSNonTerminalParseNode* selectList);

    PSNonTerminalParseNode* m_selectList;
    PositionMap m_positionMap;
    bool m_hasStar;
};

}  // namespace Orvex::SQLEngine
