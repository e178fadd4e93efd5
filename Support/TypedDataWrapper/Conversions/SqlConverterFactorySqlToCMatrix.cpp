// The creators of the fetch road (SQL value into an application buffer); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {

void SqlConverterFactory::InitSqlToCMatrix() {}

}  // namespace Orvex::Support
