#include "SQLEngine/DSIExt/DSIExtColumnCondition.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kColumnConditionUnit = "DSIExtColumnCondition.cpp";
}  // namespace

DSIExtColumnCondition::DSIExtColumnCondition(DSIExtColumnConditionType type) : m_type(type) {
    if (type == DSIEXT_CONDITION_NONE) {
        ThrowSEInvalidArgument(kColumnConditionUnit, __LINE__);
    }
}

DSIExtColumnCondition::~DSIExtColumnCondition() = default;

const DSIExtColumnRangeCondition* DSIExtColumnCondition::GetAsColumnRange() const {
    ThrowSEInvalidOperation("GetAsColumnRange", kColumnConditionUnit, __LINE__);
}

DSIExtColumnRangeCondition* DSIExtColumnCondition::GetAsColumnRange() {
    ThrowSEInvalidOperation("GetAsColumnRange", kColumnConditionUnit, __LINE__);
}

Support::AutoPtr<DSIExtColumnCondition> DSIExtSimpleColumnCondition::Clone() const {
    return Support::AutoPtr<DSIExtColumnCondition>(new DSIExtSimpleColumnCondition(GetType()));
}

}  // namespace Orvex::SQLEngine
