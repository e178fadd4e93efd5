// ETResult: a result of the engine's own execution as the data store interface sees it, over an
// execution tree; the kinds are a query's rows, row counts and a procedure's current result.
#pragma once

#include <cstdint>

#include "DSI/IResult.h"

namespace Orvex::SQLEngine {

class ETProcedureResult;
class ETResultSet;
class ETRowCountResult;

class ETResult : public DSI::IResult {
public:
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return true; }
    void SetFetchRowsetSize(uint64_t) override {}

    // Each throws "InvalidOperation" unless the result is of that kind.
    virtual ETProcedureResult* GetAsProcedureResult();
    virtual ETResultSet* GetAsResultSet();
    virtual ETRowCountResult* GetAsRowCountResult();
};

}  // namespace Orvex::SQLEngine
