// ETExactRounding: the conversion of a number, or of text that reads as one, into an exact or integer
// type, by one rule whatever the road (INSERT and UPDATE, CAST and CONVERT, the branches of CASE and
// COALESCE, the columns of UNION, grouping keys, integer arguments of functions): the value rounded half
// away from zero to an exact target's scale, truncated toward zero for an integer target, then refused
// where its whole digits do not fit.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class ConversionResult;
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETExactRounding {
public:
    ETExactRounding() = delete;

    // Whether Convert takes the two cells: a non-null exact, approximate or character value into an
    // exact or integer target, or an integer value into an exact target (an integer into an integer
    // type has nothing to round and is the general conversion's).
    static bool Applies(const Support::SqlData& source, const Support::SqlData& target);
    // Whether Applies can hold for any value of the two types: a node that converts between fixed types
    // asks it once, and need not ask Applies of every value where it cannot.
    static bool MayApply(const Support::SqlTypeMetadata& source, const Support::SqlTypeMetadata& target);
    // source rounded half away from zero to an exact target's scale, as arithmetic rounds, or
    // truncated toward zero for an integer target, then fitted to its type: 9.99999995 into
    // DECIMAL(38,6) is 10.000000, never 9.999999, '1.555' into DECIMAL(5,2) is 1.56, and 2.5 and -2.5
    // into INTEGER are 2 and -2. An exact target holds the value at its own scale. The result
    // reports a value whose whole digits do not fit (NumericValOutOfRange) and text that is no number
    // (InvalidCharValForCast), as the general conversion does; a DOUBLE is the number of its shortest
    // text, as it is converted to an exact value everywhere.
    static Support::AutoPtr<Support::ConversionResult> Convert(Support::SqlData& source,
                                                               Support::SqlData& target);
};

}  // namespace Orvex::SQLEngine
