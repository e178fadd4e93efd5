// NumToSecondIntervalCvt: a number (an application's parameter or a cell) into an INTERVAL SECOND
// cell: the whole part becomes the seconds, the digits after the point the fraction at the cell's
// fractional-seconds precision.
#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"

namespace Orvex::Support {

// The single-field converter reads the kind and the seconds precision from the cell's description,
// so one body serves SECOND cells too; this name is the one the tables' SECOND cells use.
template <class Source>
using NumToSecondIntervalCvt = NumToSingleFieldIntervalCvt<Source>;

}  // namespace Orvex::Support
