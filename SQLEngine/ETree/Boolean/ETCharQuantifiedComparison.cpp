#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETCharQuantifiedComparison::Accept(ETNodeVisitor& visitor) {
    visitor.VisitCharQuantifiedComparison(this);
}

Support::orvex_wstring ETCharQuantifiedComparison::GetLogString() const {
    return MakeLogString(u"ETCharQuantifiedComparison");
}

}  // namespace Orvex::SQLEngine
