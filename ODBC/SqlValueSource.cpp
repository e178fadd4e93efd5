#include "ODBC/SqlValueSource.h"

namespace Orvex::ODBC {

SqlValueSource::~SqlValueSource() = default;

}  // namespace Orvex::ODBC
