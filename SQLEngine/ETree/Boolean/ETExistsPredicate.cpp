#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"

#include <utility>

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"

namespace Orvex::SQLEngine {

ETExistsPredicate::ETExistsPredicate(Support::AutoPtr<ETRelationalExpr> subquery)
    : ETUnaryExprT(std::move(subquery)) {}

void ETExistsPredicate::Accept(ETNodeVisitor& visitor) {
    visitor.VisitExistsPredicate(this);
}

Support::orvex_wstring ETExistsPredicate::GetLogString() const {
    return u"ETExistsPredicate";
}

ETBoolean ETExistsPredicate::Evaluate() {
    ETRelationalExpr* subquery = GetOperand();
    subquery->Reset();
    ETMoveRequest next{2, 1};
    return subquery->Move(next) ? ET_TRUE : ET_FALSE;
}

}  // namespace Orvex::SQLEngine
