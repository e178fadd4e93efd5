// ISqlToSqlConverter: converts one cell's value into another cell, made for one pair of types by a creator of
// the converter factory.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlData;

class ISqlToSqlConverter {
public:
    virtual ~ISqlToSqlConverter() = default;

    // Null on success; otherwise what went wrong, for the caller to hand to its IWarningListener.
    virtual AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) = 0;
};

}  // namespace Orvex::Support
