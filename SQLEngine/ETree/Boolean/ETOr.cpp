#include "SQLEngine/ETree/Boolean/ETOr.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETOr::Accept(ETNodeVisitor& visitor) {
    visitor.VisitOr(*this);
}

Support::orvex_wstring ETOr::GetLogString() const {
    return u"ETOr";
}

ETBoolean ETOr::Evaluate() {
    const ETBoolean left = GetLeftOperand()->Evaluate();
    if (left == ET_TRUE) {
        return ET_TRUE;
    }
    const ETBoolean right = GetRightOperand()->Evaluate();
    if (left == ET_UNKNOWN) {
        return right == ET_TRUE ? ET_TRUE : ET_UNKNOWN;
    }
    return right;
}

}  // namespace Orvex::SQLEngine
