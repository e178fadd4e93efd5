#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETSimpleWhenClause::Accept(ETNodeVisitor& visitor) {
    visitor.VisitSimpleWhenClause(this);
}

ETNode* ETSimpleWhenClause::GetChild(uint64_t index) {
    return index == 0 ? GetLeftOperand() : GetRightOperand();
}

Support::orvex_wstring ETSimpleWhenClause::GetLogString() const {
    return Support::orvex_wstring(u"ETSimpleWhenClause");
}

}  // namespace Orvex::SQLEngine
