// GetInfoValueType: the kind of value each SQLGetInfo information type answers with.
#pragma once

#include <cstdint>

#include "Support/AttributeData.h"

namespace Orvex::ODBC {

// Throws ErrorException "InvalidGetInfoField" (HY000) for a type that no ODBC version defines.
Support::AttributeDataType GetInfoValueType(uint16_t infoType);

}  // namespace Orvex::ODBC
