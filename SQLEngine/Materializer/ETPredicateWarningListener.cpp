#include "SQLEngine/Materializer/ETPredicateWarningListener.h"

namespace Orvex::SQLEngine {

ETPredicateWarningListener& ETPredicateWarningListener::GetInstance() {
    static ETPredicateWarningListener instance;
    return instance;
}

void ETPredicateWarningListener::PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring&,
                                             int64_t, int32_t) {}

}  // namespace Orvex::SQLEngine
