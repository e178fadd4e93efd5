// TimestampToCTimeCvt: a TIMESTAMP cell into an application time structure; made by the SQL-to-C
// table, so its other two Converts are refused.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class TimestampToCTimeCvt final : public ICToSqlConverter,
                                  public ISqlToCConverter,
                                  public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
