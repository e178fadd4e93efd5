#include "SQLEngine/ETree/Boolean/ETOr.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETOr::Accept(ETNodeVisitor& visitor) {
    visitor.VisitOr(this);
}

Support::orvex_wstring ETOr::GetLogString() const {
    return u"ETOr";
}

ETBoolean ETOr::Evaluate() {
    return EvaluateTerms(ET_TRUE);
}

}  // namespace Orvex::SQLEngine
