// ISqlToCConverter: converts a cell's value into an application buffer, made for one pair of types by a
// creator of the converter factory.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

class ISqlToCConverter {
public:
    virtual ~ISqlToCConverter() = default;

    // Null on success; otherwise what went wrong, for the caller to hand to its IWarningListener.
    virtual AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) = 0;
};

}  // namespace Orvex::Support
