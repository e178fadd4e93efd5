// IntervalToIntervalCvt: an application's interval structure, or an SQL interval cell, into an SQL
// interval cell of another kind or other precisions, re-splitting the fields.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

// Stateless: both kinds come from the two sides' descriptions; the factory pairs only kinds of one
// group (year-month with year-month, day-time with day-time).
class IntervalToIntervalCvt : public ICToSqlConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
