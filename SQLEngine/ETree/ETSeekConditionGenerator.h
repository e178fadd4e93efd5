// ETSeekConditionGenerator: rebuilds, before each seek of a data engine's index, the seek condition
// from the current seek values, tightening the range bounds that a conversion moved and dropping the
// ones the column type cannot reach.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class ETValueExpr;
class IIndexMetadata;

enum ETSeekConditionUpdateResult : int32_t {
    // Rebuilt from at least one value evaluated again.
    ET_SEEK_CONDITION_UPDATED = 0,
    // No value changed since the last generation: the condition is as it was.
    ET_SEEK_CONDITION_UNCHANGED = 1,
    // No row can satisfy the predicates with these values: the seek must find nothing.
    ET_SEEK_CONDITION_NO_MATCH = 2,
};

using ETSeekSourceList = std::vector<Support::AutoPtr<ETSeekConditionDataSource>>;

class ETSeekConditionGenerator : public ETNode {
public:
    static constexpr int32_t kNodeType = 70;

    // One source per equality column in key order, a null one for a column under IS NULL; then
    // nothing (DSIEXT_CONDITION_NONE) or not-null on the next key column. A range throws
    // "InvalidArgument", as do the seek condition's own refusals.
    ETSeekConditionGenerator(IIndexMetadata* index, ETSeekSourceList equalitySources,
                             DSIExtColumnConditionType lastConditionType);
    // The equality columns, then a range on the next key column. A range the index does not accept
    // there, a key too short for it, and a bound type that disagrees with its source's presence throw
    // "InvalidArgument".
    ETSeekConditionGenerator(IIndexMetadata* index, ETSeekSourceList equalitySources,
                             DSIExtRangeBoundType lowerType,
                             Support::AutoPtr<ETSeekConditionDataSource> lower,
                             DSIExtRangeBoundType upperType,
                             Support::AutoPtr<ETSeekConditionDataSource> upper);
    ~ETSeekConditionGenerator() override;

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return kNodeType; }
    uint64_t GetNumChildren() const override { return m_children.size(); }
    // An index past the children throws "InvalidArgument".
    ETNode* GetChild(uint64_t index) override;
    Support::orvex_wstring GetLogString() const override;

    void Open();
    void Close();
    void Reset();

    ETSeekConditionUpdateResult GenerateSeekCondition();
    // Only after a generation that found the seek can match; "InvalidOperation" otherwise.
    DSIExtSeekCondition* GetGeneratedSeekCondition();
    ETSeekConditionUpdateResult UpdateRangeData();

private:
    void CollectChildren();

    bool m_isGenerated = false;
    DSIExtSeekCondition m_seekCondition;
    ETSeekSourceList m_equalitySources;
    DSIExtColumnConditionType m_lastConditionType;
    std::vector<ETValueExpr*> m_children;
    DSIExtRangeBoundType m_lowerType = DSIEXT_BOUND_UNBOUNDED;
    Support::AutoPtr<ETSeekConditionDataSource> m_lower;
    DSIExtRangeBoundType m_upperType = DSIEXT_BOUND_UNBOUNDED;
    Support::AutoPtr<ETSeekConditionDataSource> m_upper;
    Support::AutoPtr<DSIExtColumnCondition> m_spareNotNull;
    Support::AutoPtr<DSIExtColumnCondition> m_spareRange;
};

}  // namespace Orvex::SQLEngine
