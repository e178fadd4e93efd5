// NumToMultiFieldIntervalCvt: every number or BIT into any multi-field interval, C or SQL, which no
// interval target can hold.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex::Support {

// Every operation returns IntervalFieldOverflow with no range side, a NULL source included: the
// refusal depends on the pair of types, not on the value, so nothing is read and nothing is written.
class NumToMultiFieldIntervalCvt final : public ISqlToCConverter,
                                         public ISqlToSqlConverter,
                                         public ICToSqlConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlData& io_target) override;
    AutoPtr<ConversionResult> Convert(SqlCData& in_source, SqlData& io_target) override;
};

}  // namespace Orvex::Support
