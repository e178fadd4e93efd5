// BitToBinaryCvt: a BIT as one byte of binary data, kept unchanged; an application's bit never
// becomes binary this way, so the C-to-SQL Convert is refused.
#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

class BitToBinaryCvt final : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
