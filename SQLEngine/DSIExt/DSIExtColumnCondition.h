// DSIExtColumnCondition: what a seek asks of the key column after its equality columns: a range, or
// only that the value is not NULL.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

enum DSIExtColumnConditionType : int32_t {
    DSIEXT_CONDITION_NOT_NULL = 0,
    DSIEXT_CONDITION_RANGE = 1,
    // Marks the absence of a condition where a type is passed around; no condition has it.
    DSIEXT_CONDITION_NONE = 4,
};

enum DSIExtRangeBoundType : int32_t {
    DSIEXT_BOUND_INCLUSIVE = 0,
    DSIEXT_BOUND_EXCLUSIVE = 1,
    DSIEXT_BOUND_UNBOUNDED = 2,
};

class DSIExtColumnRangeCondition;

class DSIExtColumnCondition {
public:
    virtual ~DSIExtColumnCondition();

    DSIExtColumnCondition& operator=(const DSIExtColumnCondition&) = delete;

    // A condition of another kind throws "InvalidOperation" naming the downcast.
    virtual const DSIExtColumnRangeCondition* GetAsColumnRange() const;
    virtual DSIExtColumnRangeCondition* GetAsColumnRange();
    // A copy owned by the caller.
    virtual Support::AutoPtr<DSIExtColumnCondition> Clone() const = 0;

    DSIExtColumnConditionType GetType() const { return m_type; }

protected:
    // DSIEXT_CONDITION_NONE throws "InvalidArgument".
    explicit DSIExtColumnCondition(DSIExtColumnConditionType type);
    DSIExtColumnCondition(const DSIExtColumnCondition&) = default;

private:
    DSIExtColumnConditionType m_type;
};

// A condition without a value: only not-null is made.
class DSIExtSimpleColumnCondition : public DSIExtColumnCondition {
public:
    explicit DSIExtSimpleColumnCondition(DSIExtColumnConditionType type) : DSIExtColumnCondition(type) {}

    Support::AutoPtr<DSIExtColumnCondition> Clone() const override;
};

}  // namespace Orvex::SQLEngine
