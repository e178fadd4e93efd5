#include "ODBC/SqlValueSource.h"

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

SqlValueSource::~SqlValueSource() = default;

Support::SqlTypeMetadata& SqlValueSource::GetMetadata() {
    return *GetSqlData().GetMetadata();
}

}  // namespace Orvex::ODBC
