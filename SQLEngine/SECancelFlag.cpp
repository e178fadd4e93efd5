#include "SQLEngine/SECancelFlag.h"

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

namespace {
constexpr auto kSECancelFlagOperationCanceled = static_cast<Support::DiagState>(68);  // HY008
}  // namespace

void ThrowOperationCanceled() {
    throw SESqlEngineException(kSECancelFlagOperationCanceled, Support::orvex_wstring(u"OperationCanceled"),
                               -1, -1);
}

}  // namespace Orvex::SQLEngine
