#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"

#include <utility>

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex::SQLEngine {

AEInsertDefaults::AEInsertDefaults(Support::AutoPtr<AETable> table)
    : AEInsertDefaultsBase(std::move(table)) {}

AEInsertDefaults::AEInsertDefaults(const AEInsertDefaults& other) = default;

void AEInsertDefaults::Accept(AENodeVisitor& visitor) {
    visitor.VisitInsertDefaults(this);
}

AEInsertDefaults* AEInsertDefaults::Clone() const {
    return new AEInsertDefaults(*this);
}

AENodeType AEInsertDefaults::GetNodeType() const {
    return AE_NT_INSERT_DEFAULTS;
}

Support::orvex_wstring AEInsertDefaults::GetLogString() const {
    return Support::orvex_wstring(u"AEInsertDefaults");
}

const AEInsertDefaults* AEInsertDefaults::GetAsInsertDefaults() const {
    return this;
}

AEInsertDefaults* AEInsertDefaults::GetAsInsertDefaults() {
    return this;
}

}  // namespace Orvex::SQLEngine
