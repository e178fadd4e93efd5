#include "SQLEngine/Materializer/ETPushDownFilter.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETPushDownFilter::ETPushDownFilter(AEBooleanExpr* condition) : m_condition(condition) {
    if (condition == nullptr) {
        ThrowSEInvalidArgument("Materializer\\ETPushDownFilter", __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
