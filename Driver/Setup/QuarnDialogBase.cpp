#include "Driver/Setup/QuarnDialogBase.h"

namespace Orvex::Quarn {

QuarnDialogBase::~QuarnDialogBase() = default;

}  // namespace Orvex::Quarn
