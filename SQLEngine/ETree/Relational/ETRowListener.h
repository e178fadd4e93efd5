// ETRowListener: told of every input row that a run-reading node (DISTINCT, grouping) passes over,
// while the input stands on that row.
#pragma once

namespace Orvex::SQLEngine {

class ETRowListener {
public:
    virtual ~ETRowListener() = default;

    virtual void OnRow() = 0;
};

}  // namespace Orvex::SQLEngine
