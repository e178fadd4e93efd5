// AEQuerySpecInfo: what one query specification aggregates while it is built: its grouping
// expressions, then its aggregate functions, in one list; and the block facts later builders read.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEValueExpr;

// Grouping expressions are registered before any aggregate, and aggregates in clause order (HAVING,
// select list, ORDER BY): the aggregation list's positions are what the proxy columns index, so a
// registration out of that order is the builders' fault (SELogicErrorException), never the user's.
class AEQuerySpecInfo {
public:
    AEQuerySpecInfo();

    // The list, still owned here; null until the first registration, and once taken.
    AEValueList* GetAggrList() const { return m_aggrList.get(); }
    // Hands the list over (empty when nothing was registered); a second take throws "InvalidOperation"
    // ("TakeAggrList").
    Support::AutoPtr<AEValueList> TakeAggrList();

    bool HasAggregates() const { return m_aggrList != nullptr && m_aggrList->GetNumChildren() != 0; }
    bool HasGroupingExprs() const { return m_groupingCount != 0; }

    // The new entry's index.
    uint16_t AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression);
    // The index of the entry for the aggregate: an equal one already registered, or a new one.
    // out_registered receives that entry. clause is the AEClauseKind of the registration (4 to 6).
    uint16_t AddAggregate(Support::SharedPtr<AEValueExpr> aggregate, int32_t clause,
                          Support::SharedPtr<AEValueExpr>& out_registered);
    bool FindGroupingExpr(const AEValueExpr& expression, uint16_t& out_index,
                          Support::SharedPtr<AEValueExpr>& out_registered) const;
    bool FindAggregate(const AEValueExpr& expression, uint16_t& out_index,
                       Support::SharedPtr<AEValueExpr>& out_registered) const;

    uint16_t GetSelectColumnCount() const { return m_selectColumnCount; }
    void SetSelectColumnCount(uint16_t count) { m_selectColumnCount = count; }
    bool IsDistinct() const { return m_isDistinct; }
    void SetDistinct(bool isDistinct) { m_isDistinct = isDistinct; }
    bool HasOrderBy() const { return m_hasOrderBy; }
    void SetHasOrderBy(bool hasOrderBy) { m_hasOrderBy = hasOrderBy; }
    bool IsProjectionNeeded() const { return m_isProjectionNeeded; }
    // Only sets: once a projection is needed it stays needed.
    void SetProjectionNeeded() { m_isProjectionNeeded = true; }

private:
    uint64_t GetEntryCount() const;
    // The first entry in [first, end) equal to the expression.
    bool FindEntry(const AEValueExpr& expression, uint64_t first, uint64_t end, uint16_t& out_index,
                   Support::SharedPtr<AEValueExpr>& out_registered) const;

    // The list, made at the first registration: most blocks group and aggregate nothing.
    AEValueList& ListForAdding();

    Support::AutoPtr<AEValueList> m_aggrList;
    bool m_aggrListTaken = false;
    int32_t m_lastClause;
    uint16_t m_groupingCount = 0;
    uint16_t m_selectColumnCount = 0;
    bool m_isDistinct = false;
    bool m_hasOrderBy = false;
    bool m_isProjectionNeeded = false;
};

}  // namespace Orvex::SQLEngine
