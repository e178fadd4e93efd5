#include "SQLEngine/AETree/Value/AEValueList.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

void AEValueList::Accept(AENodeVisitor& visitor) {
    visitor.VisitValueList(this);
}

AEValueList* AEValueList::Clone() const {
    return new AEValueList(*this);
}

AENodeType AEValueList::GetNodeType() const {
    return AE_NT_VALUE_LIST;
}

Support::orvex_wstring AEValueList::GetLogString() const {
    return Support::orvex_wstring(u"AEValueList");
}

const AEValueList* AEValueList::GetAsValueList() const {
    return this;
}

AEValueList* AEValueList::GetAsValueList() {
    return this;
}

bool AEValueList::ContainsParameter() const {
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        if (GetValue(i)->ContainsParameter()) {
            return true;
        }
    }
    return false;
}

void AEValueList::SetContainsParameter(bool containsParameter) {
    const uint64_t count = GetNumChildren();
    for (uint64_t i = 0; i < count; ++i) {
        GetValue(i)->SetContainsParameter(containsParameter);
    }
}

}  // namespace Orvex::SQLEngine
