// ISqlToCConverter: converts a cell's value into an application buffer, made for one pair of types by a
// creator of the converter factory.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class SqlCData;
class SqlData;

class ISqlToCConverter {
public:
    virtual ~ISqlToCConverter() = default;

    // Null on success; otherwise what went wrong, for the caller to hand to its IWarningListener.
    virtual AutoPtr<ConversionResult> Convert(SqlData& in_source, SqlCData& io_target) = 0;

    // Bytes of a value that Convert copies unchanged from a non-NULL cell of at least that length into a
    // buffer with at least that room (one type on both sides, nothing to check or cut), so that a
    // caller writing many values may copy them itself; 0 when values need the conversion.
    virtual uint32_t GetPlainCopySize() const { return 0; }
};

}  // namespace Orvex::Support
