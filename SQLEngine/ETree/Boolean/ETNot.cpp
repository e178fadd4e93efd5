#include "SQLEngine/ETree/Boolean/ETNot.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETNot::Accept(ETNodeVisitor& visitor) {
    visitor.VisitNot(this);
}

Support::orvex_wstring ETNot::GetLogString() const {
    return u"ETNot";
}

}  // namespace Orvex::SQLEngine
