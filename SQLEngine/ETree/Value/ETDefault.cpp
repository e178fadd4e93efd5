#include "SQLEngine/ETree/Value/ETDefault.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETDefault::Accept(ETNodeVisitor& visitor) {
    visitor.VisitDefault(this);
}

ETNode* ETDefault::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", "ETree\\Value\\ETDefault", __LINE__);
}

Support::orvex_wstring ETDefault::GetLogString() const {
    return Support::orvex_wstring(u"ETDefault");
}

bool ETDefault::RetrieveData(ETDataRequest& request) {
    request.SetDefault(true);
    return false;
}

}  // namespace Orvex::SQLEngine
