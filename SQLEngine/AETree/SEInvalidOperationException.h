// SEInvalidOperationException: an operation the engine object's kind or state does not allow; its text
// is the support library's invalid-operation message.
#pragma once

#include <vector>

#include "Support/InvalidOperationException.h"

namespace Orvex::SQLEngine {

class SEInvalidOperationException : public Support::InvalidOperationException {
public:
    // The parameters are the refused operation's name, the source unit and the line.
    SEInvalidOperationException(const Support::orvex_wstring& messageKey,
                                const std::vector<Support::orvex_wstring>& messageParams);
    ~SEInvalidOperationException() override;
};

}  // namespace Orvex::SQLEngine
