// AEAggregate: the aggregation: the operand's rows grouped by the grouping list, with the aggregation
// list's values computed once per group as the output columns.
#pragma once

#include <cstdint>
#include <map>

#include "SQLEngine/AETree/AEChildSlotT.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Orvex::SQLEngine {

class AEQueryScope;

// Children: 0 the operand, 1 the aggregation list, 2 the grouping list while it has elements.
class AEAggregate : public AEUnaryRelationalExpr {
public:
    // Grouping-list position to the 0-based select-list column that a GROUP BY position names.
    using GroupingMap = std::map<uint64_t, uint64_t>;

    // The grouping list may be null; the aggregation list may not ("InvalidArgument"). A dynamic
    // parameter directly in the aggregation list throws "DynParamNotAllowed".
    AEAggregate(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> groupingList,
                const GroupingMap& groupingMap, Support::AutoPtr<AEValueList> aggregationList,
                AEQueryScope* queryScope);
    AEAggregate(const AEAggregate& other);
    ~AEAggregate() override;

    void Accept(AENodeVisitor& visitor) override;
    AEAggregate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    uint64_t GetNumChildren() const override;
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    const AEAggregate* GetAsAggregate() const override;
    AEAggregate* GetAsAggregate() override;
    uint16_t GetColumnCount() override;
    // Past the count throws "InvalidArgument".
    DSI::IColumn* GetColumn(uint16_t index) override;

    const AEValueList* GetAggregationList() const { return m_aggregationList.Get(); }
    AEValueList* GetAggregationList() { return m_aggregationList.Get(); }
    // May be null.
    const AEValueList* GetGroupingList() const { return m_groupingList.Get(); }
    AEValueList* GetGroupingList() { return m_groupingList.Get(); }
    bool HasGroupingList() const;
    const GroupingMap& GetGroupingMap() const { return m_groupingMap; }
    // Not owned: the scope outlives the tree it built.
    AEQueryScope* GetQueryScope() const { return m_queryScope; }
    void CheckAggregateArguments() const;

private:
    AENode* ChildAt(uint64_t index) const;

    AEChildSlotT<AEValueList> m_groupingList;
    GroupingMap m_groupingMap;
    AEChildSlotT<AEValueList> m_aggregationList;
    AEQueryScope* m_queryScope;
};

}  // namespace Orvex::SQLEngine
