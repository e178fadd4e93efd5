// GuidToTextCvt: a GUID as 36 upper-case hexadecimal characters, byte for byte (Widening false) or
// widened (true); one object serves all three directions.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

template <bool Widening>
class GuidToTextCvt final : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

extern template class GuidToTextCvt<false>;
extern template class GuidToTextCvt<true>;

}  // namespace Orvex::Support
