#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

void AEBooleanTrue::Accept(AENodeVisitor& visitor) {
    visitor.VisitBooleanTrue(this);
}

AEBooleanTrue* AEBooleanTrue::Clone() const {
    return new AEBooleanTrue(*this);
}

AENodeType AEBooleanTrue::GetNodeType() const {
    return AE_NT_BOOLEAN_TRUE;
}

Support::orvex_wstring AEBooleanTrue::GetLogString() const {
    return Support::orvex_wstring(u"AEBooleanTrue");
}

const AEBooleanTrue* AEBooleanTrue::GetAsBooleanTrue() const {
    return this;
}

AEBooleanTrue* AEBooleanTrue::GetAsBooleanTrue() {
    return this;
}

}  // namespace Orvex::SQLEngine
