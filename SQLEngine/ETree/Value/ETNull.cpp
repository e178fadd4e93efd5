#include "SQLEngine/ETree/Value/ETNull.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

void ETNull::Accept(ETNodeVisitor& visitor) {
    visitor.VisitNull(this);
}

ETNode* ETNull::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", "ETree\\Value\\ETNull", __LINE__);
}

Support::orvex_wstring ETNull::GetLogString() const {
    return Support::orvex_wstring(u"ETNull");
}

bool ETNull::RetrieveData(ETDataRequest& request) {
    request.GetSqlData()->SetNull(true);
    return false;
}

}  // namespace Orvex::SQLEngine
