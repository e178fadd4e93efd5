#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETLeftOuterJoin::ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
                                 Support::AutoPtr<ETRelationalExpr> right,
                                 Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag)
    : ETLeftOuterJoin(std::move(left), std::move(right), std::move(condition), false, cancelFlag) {}

ETLeftOuterJoin::ETLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> outer,
                                 Support::AutoPtr<ETRelationalExpr> inner,
                                 Support::AutoPtr<ETBooleanExpr> condition, bool firstIsInner,
                                 const SECancelFlag* cancelFlag)
    : ETJoin(std::move(outer), std::move(inner), std::move(condition), firstIsInner, cancelFlag) {
    if (GetCondition() == nullptr) {
        ThrowSEInvalidArgument("ETree\\Relational\\ETLeftOuterJoin", __LINE__);
    }
}

void ETLeftOuterJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitLeftOuterJoin(this);
}

Support::orvex_wstring ETLeftOuterJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETLeftOuterJoin");
}

}  // namespace Orvex::SQLEngine
