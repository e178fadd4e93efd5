#include "SQLEngine/ETree/Boolean/ETAnd.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETAnd::Accept(ETNodeVisitor& visitor) {
    visitor.VisitAnd(this);
}

Support::orvex_wstring ETAnd::GetLogString() const {
    return u"ETAnd";
}

ETBoolean ETAnd::Evaluate() {
    return EvaluateTerms(ET_FALSE);
}

}  // namespace Orvex::SQLEngine
