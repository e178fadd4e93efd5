// ETPredicateWarningListener: receives the conversions of a predicate's operands.
#pragma once

#include "Support/TypedDataWrapper/IWarningListener.h"

namespace Orvex::SQLEngine {

// A value converted for a comparison only decides a condition: nothing of it reaches the application,
// so a cut or truncated value posts no warning (it would surface on the fetch of an unrelated column).
// Conversion errors are raised as for every conversion. Holds no state, so one instance serves every
// statement and thread.
class ETPredicateWarningListener : public Support::IWarningListener {
public:
    static ETPredicateWarningListener& GetInstance();

    void PostWarning(Support::DiagState in_diagState, int32_t in_componentId,
                     const Support::orvex_wstring& in_messageKey, int64_t in_rowNumber,
                     int32_t in_columnNumber) override;
};

}  // namespace Orvex::SQLEngine
