#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETRightOuterJoin::ETRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
                                   Support::AutoPtr<ETRelationalExpr> right,
                                   Support::AutoPtr<ETBooleanExpr> condition, const SECancelFlag* cancelFlag)
    : ETLeftOuterJoin(std::move(right), std::move(left), std::move(condition), true, cancelFlag) {}

void ETRightOuterJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitRightOuterJoin(this);
}

Support::orvex_wstring ETRightOuterJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETRightOuterJoin");
}

}  // namespace Orvex::SQLEngine
