// CharToCIntervalCvt: a character cell (narrow or wide) into an application's interval structure of
// any of the thirteen interval C types.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/FramedSqlToCConverter.h"

namespace Orvex::Support {

// Stateless: the interval kind and the text width come from the two sides' descriptions. Text that is
// refused leaves the application's buffer as it was.
class CharToCIntervalCvt final : public FramedSqlToCConverter<CharToCIntervalCvt> {
public:
    AutoPtr<ConversionResult> ConvertValue(SqlData& in_source, SqlCData& io_target);
};

}  // namespace Orvex::Support
