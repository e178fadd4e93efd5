// CharToCIntervalCvt: a character cell (narrow or wide) into an application's interval structure of
// any of the thirteen interval C types.
#pragma once

#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex::Support {

// Stateless: the interval kind and the text width come from the two sides' descriptions.
class CharToCIntervalCvt : public ISqlToCConverter {
public:
    AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) override;
};

}  // namespace Orvex::Support
