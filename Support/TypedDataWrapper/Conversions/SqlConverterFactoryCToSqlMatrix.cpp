// The creators of the parameter road (application buffer into SQL value); kept apart from the factory so that
// the factory itself does not depend on every converter family.
#include "Support/TypedDataWrapper/Conversions/CToSqlCreators.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"

namespace Orvex::Support {

void SqlConverterFactory::InitCToSqlMatrix() {
    // Rows are the application types up to SQL_C_GUID, columns the SQL types; SQL_C_DEFAULT finds its
    // row through the target's default C type, so its own row stays empty, as does SQL_C_XML's.
    for (int32_t source = TDW_SQL_C_CHAR; source <= TDW_SQL_C_GUID; ++source) {
        for (int32_t target = TDW_SQL_CHAR; target <= TDW_SQL_GUID; ++target) {
            if (const CToSqlConverterCreator creator =
                    FindCToSqlCreator(static_cast<TDWType>(source), static_cast<TDWType>(target))) {
                SetCToSqlCreator(static_cast<TDWType>(source), static_cast<TDWType>(target), creator);
            }
        }
    }
}

}  // namespace Orvex::Support
