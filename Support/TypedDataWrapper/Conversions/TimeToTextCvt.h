// TimeToTextCvt: a time as hh:mm:ss text with a fraction part cut to the precision, written byte
// for byte (Widening false) or widened into code units (true); one object serves all three directions.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

template <bool Widening>
class TimeToTextCvt final : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

extern template class TimeToTextCvt<false>;
extern template class TimeToTextCvt<true>;

}  // namespace Orvex::Support
