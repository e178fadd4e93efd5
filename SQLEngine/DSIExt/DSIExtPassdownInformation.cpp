#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"

namespace Orvex::SQLEngine {

bool DSIExtPassdownInformation::ShouldKeepFilterAboveJoin(AERelationalExpr*) {
    return true;
}

bool DSIExtPassdownInformation::CanPushFilterIntoJoin(AEBooleanExpr*) {
    return true;
}

}  // namespace Orvex::SQLEngine
