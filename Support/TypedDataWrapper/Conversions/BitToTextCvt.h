// BitToTextCvt: a BIT as the digit 0 or 1, byte for byte (Widening false) or widened into code
// units (true); any non-zero byte reads as 1. One object serves all three directions.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

template <bool Widening>
class BitToTextCvt final : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

extern template class BitToTextCvt<false>;
extern template class BitToTextCvt<true>;

}  // namespace Orvex::Support
