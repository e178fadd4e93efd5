// IResults: the ordered results of one execution, with a current position.
#pragma once

#include <cstdint>

namespace Orvex::DSI {

class IResult;

class IResults {
public:
    virtual ~IResults() = default;

    // Null when the position is past the last result; the list keeps ownership.
    virtual IResult* GetCurrentResult() = 0;
    virtual uint32_t GetResultCount() = 0;
    // False without moving when already past the last result; otherwise moves one on and answers
    // whether the new position still names a result.
    virtual bool MoveToNextResult() = 0;
    virtual void Reset() = 0;
};

}  // namespace Orvex::DSI
