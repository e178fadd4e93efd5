// IWarningListener: receives the outcomes of conversions for one handle and turns them into warnings
// on its diagnostics or into exceptions.
#pragma once

#include <cstdint>

#include "Support/DiagState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class ConversionResult;
class ErrorException;

class IWarningListener {
public:
    virtual ~IWarningListener() = default;

    // Adds one warning record; in_rowNumber and in_columnNumber are 0 when unknown.
    virtual void PostWarning(DiagState in_diagState, int32_t in_componentId,
                             const orvex_wstring& in_messageKey, int64_t in_rowNumber,
                             int32_t in_columnNumber) = 0;
    // Posts a caught error as a warning with its own row and column. The base posts its key alone; a
    // listener that keeps message parameters keeps the error's, so its text is filled in.
    virtual void PostErrorAsWarning(ErrorException& in_error);

    // Posts a warning for a right truncation or a fractional truncation and returns; throws
    // ErrorException for every other result, and SupportException "DataConvAlgorithmError" for a code
    // the system does not know. The result stays the caller's.
    void HandleConversionResult(const ConversionResult& in_result, int16_t in_columnNumber,
                                int64_t in_rowNumber);
};

}  // namespace Orvex::Support
