#include "SQLEngine/ETree/Boolean/ETAnd.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETAnd::Accept(ETNodeVisitor& visitor) {
    visitor.VisitAnd(*this);
}

Support::orvex_wstring ETAnd::GetLogString() const {
    return u"ETAnd";
}

ETBoolean ETAnd::Evaluate() {
    const ETBoolean left = GetLeftOperand()->Evaluate();
    if (left == ET_FALSE) {
        return ET_FALSE;
    }
    const ETBoolean right = GetRightOperand()->Evaluate();
    if (left == ET_UNKNOWN) {
        return right == ET_FALSE ? ET_FALSE : ET_UNKNOWN;
    }
    return right;
}

}  // namespace Orvex::SQLEngine
