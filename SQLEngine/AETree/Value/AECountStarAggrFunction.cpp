#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

AECountStarAggrFunction::AECountStarAggrFunction() {
    MakeMetadata(-5, false);
}

AECountStarAggrFunction::AECountStarAggrFunction(const AECountStarAggrFunction& other) = default;

void AECountStarAggrFunction::Accept(AENodeVisitor& visitor) {
    visitor.VisitCountStarAggrFunction(this);
}

AECountStarAggrFunction* AECountStarAggrFunction::Clone() const {
    return new AECountStarAggrFunction(*this);
}

AENodeType AECountStarAggrFunction::GetNodeType() const {
    return AE_NT_COUNT_STAR_AGGR_FUNCTION;
}

Support::orvex_wstring AECountStarAggrFunction::GetLogString() const {
    return Support::orvex_wstring(u"AECountStarAggrFunction");
}

const AECountStarAggrFunction* AECountStarAggrFunction::GetAsCountStarAggrFunction() const {
    return this;
}

AECountStarAggrFunction* AECountStarAggrFunction::GetAsCountStarAggrFunction() {
    return this;
}

}  // namespace Orvex::SQLEngine
