#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETIndexedRightOuterJoin::ETIndexedRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
                                                 Support::AutoPtr<ETRelationalExpr> right,
                                                 Support::AutoPtr<ETBooleanExpr> condition,
                                                 const std::vector<ETValueExpr*>& keys,
                                                 const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                                 int32_t seekType, const SECancelFlag* cancelFlag)
    : ETIndexedLeftOuterJoin(std::move(right), std::move(left), std::move(condition), keys, keyTypes,
                             seekType, true, cancelFlag) {}

void ETIndexedRightOuterJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexedRightOuterJoin(this);
}

Support::orvex_wstring ETIndexedRightOuterJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETIndexedRightOuterJoin");
}

}  // namespace Orvex::SQLEngine
