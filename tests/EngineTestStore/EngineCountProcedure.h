// EngineCountProcedure: the engine-backed test store's procedure ENGINE_COUNT: ? = CALL
// ENGINE_COUNT(n INTEGER, doubled BIGINT OUT) answers a row count of n, sets doubled to 2n and
// returns 0; a negative n returns -1 with a row count of 0 and doubled 0.
#pragma once

#include <vector>

#include "EngineTestStore/EngineProcedure.h"

namespace Orvex::EngineTestStore {

class EngineCountProcedure : public EngineProcedure {
public:
    EngineCountProcedure();
    ~EngineCountProcedure() override;

    // The arguments in parameter order: return value, n, doubled. A NULL n counts as 0.
    void Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) override;
};

}  // namespace Orvex::EngineTestStore
