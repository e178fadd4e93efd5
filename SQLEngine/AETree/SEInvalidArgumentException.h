// SEInvalidArgumentException: a null or otherwise unusable argument handed to the SQL engine; its text
// is the support library's invalid-argument message.
#pragma once

#include <vector>

#include "Support/InvalidArgumentException.h"

namespace Orvex::SQLEngine {

class SEInvalidArgumentException : public Support::InvalidArgumentException {
public:
    // The parameters are the source unit and line of the refusal.
    SEInvalidArgumentException(const Support::orvex_wstring& messageKey,
                               const std::vector<Support::orvex_wstring>& messageParams);
    ~SEInvalidArgumentException() override;
};

}  // namespace Orvex::SQLEngine
