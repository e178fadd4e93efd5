// SqlCTypeMetadataInitializer: fills and re-types C type descriptions from an ODBC C type code.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

namespace Orvex::Support {

class SqlCTypeMetadataInitializer {
public:
    // With in_setType, first stores the C type, clears the category flags, computes the type-class
    // flag and picks the encoding (application narrow text for SQL_C_CHAR, the driver manager's wide
    // text for all others); then sets the per-type fields. Throws InvalidArgumentException for a
    // code without a C type, after the set-type step.
    static void InitializeCTypeMetadata(int16_t in_cType, SqlCTypeMetadata& io_metadata, bool in_setType);

    // Re-types the description, keeping of its length, precision and scale what the new type can
    // use. The flags and the encoding are reset only when the type changes.
    static void ResetCTypeMetadata(int16_t in_cType, SqlCTypeMetadata& io_metadata);
};

}  // namespace Orvex::Support
