// IParameterSetIterator: walks the parameter sets of one execution, one direction of the parameters.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

class ParameterList;

class IParameterSetIterator {
public:
    virtual ~IParameterSetIterator() = default;

    // Moves to the next set to process and answers whether one is current. For input parameters the
    // set's values are then ready; for output parameters the previous set's values are handed back.
    virtual bool MoveToNextSet() = 0;
    virtual ParameterList& GetParameters() = 0;
    // From 1; 0 before the first move.
    virtual uint64_t GetCurrentSet() = 0;
    // Sets that will be processed (those not marked to be ignored).
    virtual uint64_t GetSetCount() = 0;
    virtual bool IsEmpty() = 0;
};

}  // namespace Orvex::DSI
