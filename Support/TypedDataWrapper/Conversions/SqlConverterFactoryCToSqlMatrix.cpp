// The creators of the parameter road (application buffer into SQL value); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {

void SqlConverterFactory::InitCToSqlMatrix() {}

}  // namespace Orvex::Support
