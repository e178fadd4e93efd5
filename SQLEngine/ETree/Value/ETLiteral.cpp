#include "SQLEngine/ETree/Value/ETLiteral.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex::SQLEngine {

void ETLiteral::Accept(ETNodeVisitor& visitor) {
    visitor.VisitLiteral(this);
}

ETNode* ETLiteral::GetChild(uint64_t) {
    ThrowSEInvalidArgument("ETree\\Value\\ETLiteral", __LINE__);
}

}  // namespace Orvex::SQLEngine
