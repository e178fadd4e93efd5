// TimestampToTimestampCvt: a timestamp parameter or cell into a TIMESTAMP cell of another precision;
// made by the C-to-SQL and SQL-to-SQL tables, so its SQL-to-C Convert is refused.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class TimestampToTimestampCvt final : public ICToSqlConverter,
                                      public ISqlToCConverter,
                                      public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
