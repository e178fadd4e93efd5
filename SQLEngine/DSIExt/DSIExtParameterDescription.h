// DSIExtParameterDescription: one parameter of a stored procedure as the data source describes it.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// The type description carries SQL type, sign, length, precision, scale and encoding.
struct DSIExtParameterDescription {
    Support::orvex_wstring m_name;
    bool m_isUnnamed = true;
    // ODBC parameter-type code: 1 input, 2 input and output, 4 output, 5 return value.
    int16_t m_kind = 1;
    // Position in the procedure's parameter list from 0; the return value, when there is one, is 0.
    uint16_t m_parameterIndex = 0;
    Support::AutoPtr<Support::SqlTypeMetadata> m_type;
    // ODBC nullability: 0 no nulls, 1 nullable, 2 unknown.
    int16_t m_nullable = 1;
    bool m_hasDefaultValue = false;
};

}  // namespace Orvex::SQLEngine
