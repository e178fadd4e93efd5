// ETExactRounding: the conversion of an exact value into an exact type of the engine's own results (the
// branches of CASE and COALESCE, the columns of UNION), rounding where the type has fewer places.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ConversionResult;
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETExactRounding {
public:
    ETExactRounding() = delete;

    // Whether the two cells are a non-null exact value and an exact target, which Convert takes.
    static bool Applies(const Support::SqlData& source, const Support::SqlData& target);
    // source rounded half away from zero to target's scale, as arithmetic rounds, then fitted to its
    // precision: 9.99999995 into DECIMAL(38,6) is 10.000000, never 9.999999. The result reports a value
    // whose whole digits do not fit (NumericValOutOfRange), as the general conversion does.
    static Support::AutoPtr<Support::ConversionResult> Convert(Support::SqlData& source,
                                                               Support::SqlData& target);
};

}  // namespace Orvex::SQLEngine
