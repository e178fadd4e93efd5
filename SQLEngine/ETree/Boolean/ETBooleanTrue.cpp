#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETBooleanTrue::Accept(ETNodeVisitor& visitor) {
    visitor.VisitBooleanTrue(this);
}

ETNode* ETBooleanTrue::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", "ETree\\Boolean\\ETBooleanTrue", __LINE__);
}

Support::orvex_wstring ETBooleanTrue::GetLogString() const {
    return u"ETBooleanTrue";
}

}  // namespace Orvex::SQLEngine
