#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

ETIndexedInnerJoin::ETIndexedInnerJoin(Support::AutoPtr<ETRelationalExpr> left,
                                       Support::AutoPtr<ETRelationalExpr> right,
                                       Support::AutoPtr<ETBooleanExpr> condition,
                                       const std::vector<ETValueExpr*>& keys,
                                       const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                       int32_t seekType, const SECancelFlag* cancelFlag)
    : ETInnerJoin(std::move(left), std::move(right), std::move(condition), cancelFlag),
      m_probe(GetRightOperand(), keys, keyTypes, seekType) {
    // The indexed copy is read once; what lies below it need not keep its rows for rereading.
    GetRightOperand()->SetRescanned(false);
}

void ETIndexedInnerJoin::Accept(ETNodeVisitor& visitor) {
    visitor.VisitIndexedInnerJoin(this);
}

Support::orvex_wstring ETIndexedInnerJoin::GetLogString() const {
    return Support::orvex_wstring(u"ETIndexedInnerJoin");
}

void ETIndexedInnerJoin::Open(int32_t cursorType) {
    ETInnerJoin::Open(cursorType);
    m_probe.CheckKeys();
}

}  // namespace Orvex::SQLEngine
