#include "SQLEngine/SECancelFlag.h"

#include "SQLEngine/AETree/SESqlEngineException.h"

namespace Orvex::SQLEngine {

namespace {
constexpr auto kSECancelFlagOperationCanceled = static_cast<Support::DiagState>(68);  // HY008
}  // namespace

bool CheckOperationCanceled(const SECancelFlag& flag) {
    if (flag.load(std::memory_order_acquire)) {
        throw SESqlEngineException(kSECancelFlagOperationCanceled,
                                   Support::orvex_wstring(u"OperationCanceled"), -1, -1);
    }
    return true;
}

}  // namespace Orvex::SQLEngine
