// IParameterSource: the data engine's view of one statement parameter: its description and, during
// execution, its value.
#pragma once

#include <cstdint>

#include "DSI/IParameterMetadata.h"

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

// Value operations refuse with the DSI exceptions of the parameter kinds (read an output parameter,
// write an input one, ...). Returned cells stay owned by the source.
class IParameterSource : public IParameterMetadata {
public:
    // Bytes of a value of the described type.
    virtual int64_t GetOctetLength() = 0;
    // Whether the application changed the description since the engine last saw it.
    virtual bool IsMetadataChanged() = 0;
    virtual void SetUnsigned(bool in_isUnsigned) = 0;
    // The cell the engine writes an output value into.
    virtual Support::SqlData* GetOutputValue() = 0;
    // Whether the value arrives in pieces through IQueryExecutor::PushParamData instead.
    virtual bool IsPushed() = 0;
    virtual bool IsNull() = 0;
    // Whether the parameter takes its default value.
    virtual bool IsDefault() = 0;
    // Null for a NULL value; otherwise the value's bytes, their count stored in out_length.
    virtual const void* GetInputData(uint32_t& out_length) = 0;
    virtual Support::SqlData* GetInputValue() = 0;
};

}  // namespace Orvex::DSI
