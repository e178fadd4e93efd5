// The creators of the engine's conversions (SQL value into SQL value); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {

void SqlConverterFactory::InitSqlToSqlMatrix() {}

}  // namespace Orvex::Support
