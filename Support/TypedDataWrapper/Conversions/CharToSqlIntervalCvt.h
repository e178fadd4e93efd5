// CharToSqlIntervalCvt: an application's character parameter, or a character cell, into an SQL
// interval cell of any of the thirteen interval types.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

// Stateless: the interval kind and the text width come from the two sides' descriptions.
class CharToSqlIntervalCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
