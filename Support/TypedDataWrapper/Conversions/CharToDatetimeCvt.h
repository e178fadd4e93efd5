// CharToDatetimeCvt: character text into a date, time, timestamp or GUID, from narrow (Wide false) or
// wide text (true); one object serves the target's SQL-to-C, SQL-to-SQL and C-to-SQL cells.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

enum class DatetimeTextTarget { kDate, kTime, kTimestamp, kGuid };

template <DatetimeTextTarget Target, bool Wide>
class CharToDatetimeCvt final : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

extern template class CharToDatetimeCvt<DatetimeTextTarget::kDate, false>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kDate, true>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kTime, false>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kTime, true>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, false>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, true>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kGuid, false>;
extern template class CharToDatetimeCvt<DatetimeTextTarget::kGuid, true>;

}  // namespace Orvex::Support
