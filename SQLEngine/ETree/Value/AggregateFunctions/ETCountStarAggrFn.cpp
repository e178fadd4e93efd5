#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountStarAggrFn.h"

#include <cstring>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETCountStarAggrFnUnit = "ETree\\Value\\AggregateFunctions\\ETCountStarAggrFn";
}  // namespace

void ETCountStarAggrFn::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCountStarAggrFn(this);
}

ETNode* ETCountStarAggrFn::GetChild(uint64_t) {
    ThrowSEInvalidOperation("GetChild", kETCountStarAggrFnUnit, __LINE__);
}

Support::orvex_wstring ETCountStarAggrFn::GetLogString() const {
    return Support::orvex_wstring(u"ETCountStarAggrFn");
}

bool ETCountStarAggrFn::RetrieveData(ETDataRequest& request) {
    Support::SqlData* data = request.GetSqlData();
    if (data->GetLength() != sizeof(m_count)) {
        ThrowSELogicError(kETCountStarAggrFnUnit, __LINE__);
    }
    std::memcpy(data->GetBuffer(), &m_count, sizeof(m_count));
    return false;
}

}  // namespace Orvex::SQLEngine
