// ICToSqlConverter: converts an application buffer's value into a cell, made for one pair of types by a
// creator of the converter factory.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

class ICToSqlConverter {
public:
    virtual ~ICToSqlConverter() = default;

    // Null on success; otherwise what went wrong, for the caller to hand to its IWarningListener.
    virtual AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) = 0;
};

}  // namespace Orvex::Support
