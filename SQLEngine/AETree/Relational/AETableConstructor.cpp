#include "SQLEngine/AETree/Relational/AETableConstructor.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kAETableConstructorUnit = "AETree\\Relational\\AETableConstructor";
}  // namespace

AETableConstructor::AETableConstructor(Support::AutoPtr<AEValueList> values)
    : AETableConstructorBase(std::move(values)) {}

AETableConstructor::AETableConstructor(const AETableConstructor& other) = default;

void AETableConstructor::Accept(AENodeVisitor& visitor) {
    visitor.VisitTableConstructor(this);
}

AETableConstructor* AETableConstructor::Clone() const {
    return new AETableConstructor(*this);
}

AENodeType AETableConstructor::GetNodeType() const {
    return AE_NT_TABLE_CONSTRUCTOR;
}

Support::orvex_wstring AETableConstructor::GetLogString() const {
    return Support::orvex_wstring(u"AETableConstructor");
}

const AETableConstructor* AETableConstructor::GetAsTableConstructor() const {
    return this;
}

AETableConstructor* AETableConstructor::GetAsTableConstructor() {
    return this;
}

uint16_t AETableConstructor::GetColumnCount() {
    return static_cast<uint16_t>(RequireValues()->GetNumChildren());
}

DSI::IColumn* AETableConstructor::GetColumn(uint16_t index) {
    AEValueList* values = RequireValues();
    if (index >= values->GetNumChildren()) {
        ThrowSEInvalidArgument(kAETableConstructorUnit, __LINE__);
    }
    return values->GetValue(index);
}

void AETableConstructor::SetDataNeeded(uint16_t, bool) {}

AEValueList* AETableConstructor::RequireValues() const {
    AEValueList* values = const_cast<AETableConstructor*>(this)->GetOperand();
    if (values == nullptr) {
        ThrowAEInvalidAet(kAETableConstructorUnit, __LINE__);
    }
    return values;
}

}  // namespace Orvex::SQLEngine
