#include "SQLEngine/ETree/Relational/ETInnerJoin.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETInnerJoin::ETInnerJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
                         Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag)
    : ETJoin(std::move(left), std::move(right), std::move(condition), false, cancelFlag) {
    if (GetCondition() == nullptr) {
        ThrowSEInvalidArgument("ETree\\Relational\\ETInnerJoin", __LINE__);
    }
}

void ETInnerJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitInnerJoin(this);
}

Support::orvex_wstring ETInnerJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETInnerJoin");
}

}  // namespace Orvex::SQLEngine
