// SqlCTypeMetadata: validation of C type descriptions.
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>

#include "Support/BadPrecisionException.h"
#include "Support/SupportError.h"

namespace Orvex::Support {

SqlCTypeMetadata::SqlCTypeMetadata() = default;

SqlCTypeMetadata::~SqlCTypeMetadata() = default;

void SqlCTypeMetadata::Validate() const {
    if (m_cType == SQL_C_NUMERIC && m_precision < 0) {
        throw BadPrecisionException(SupportError(SE_PREC_LESS_THAN_ZERO));
    }
}

}  // namespace Orvex::Support
