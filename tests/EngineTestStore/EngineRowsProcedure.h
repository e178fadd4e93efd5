// EngineRowsProcedure: the engine-backed test store's procedure ENGINE_ROWS(count): a result of count
// rows (N INTEGER from 1, LABEL VARCHAR(20) "row N").
#pragma once

#include <vector>

#include "EngineTestStore/EngineProcedure.h"

namespace Orvex::EngineTestStore {

class EngineRowsProcedure : public EngineProcedure {
public:
    EngineRowsProcedure();
    ~EngineRowsProcedure() override;

    // A NULL or negative count gives no rows.
    void Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) override;
};

}  // namespace Orvex::EngineTestStore
