// ParameterList: the parameter sources of one direction (input or output) of an execution, in
// parameter-number order.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::DSI {

class IParameterSource;

class ParameterList {
public:
    virtual ~ParameterList() = default;

    // Empties io_sources and appends every source; the list keeps ownership.
    virtual void CopyTo(std::vector<IParameterSource*>& io_sources) = 0;
    // The statement's parameter count, not the length of this list.
    virtual uint16_t GetParameterCount() = 0;
};

}  // namespace Orvex::DSI
