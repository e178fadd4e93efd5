#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETIndexedLeftOuterJoin::ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> left,
                                               Support::AutoPtr<ETRelationalExpr> right,
                                               Support::AutoPtr<ETBooleanExpr> condition,
                                               const std::vector<ETValueExpr*>& keys,
                                               const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                               int32_t seekType, const SECancelFlag* cancelFlag)
    : ETIndexedLeftOuterJoin(std::move(left), std::move(right), std::move(condition), keys, keyTypes,
                             seekType, false, cancelFlag) {}

ETIndexedLeftOuterJoin::ETIndexedLeftOuterJoin(Support::AutoPtr<ETRelationalExpr> outer,
                                               Support::AutoPtr<ETRelationalExpr> inner,
                                               Support::AutoPtr<ETBooleanExpr> condition,
                                               const std::vector<ETValueExpr*>& keys,
                                               const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                               int32_t seekType, bool firstIsInner,
                                               const SECancelFlag* cancelFlag)
    : ETLeftOuterJoin(std::move(outer), std::move(inner), std::move(condition), firstIsInner, cancelFlag),
      m_probe(GetRightOperand(), keys, keyTypes, seekType) {
    // The indexed copy is read once; what lies below it need not keep its rows for rereading.
    GetRightOperand()->SetRescanned(false);
}

void ETIndexedLeftOuterJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexedLeftOuterJoin(this);
}

Support::orvex_wstring ETIndexedLeftOuterJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETIndexedLeftOuterJoin");
}

void ETIndexedLeftOuterJoin::Open(int32_t cursorType) {
    ETLeftOuterJoin::Open(cursorType);
    m_probe.CheckKeys();
}

}  // namespace Orvex::SQLEngine
