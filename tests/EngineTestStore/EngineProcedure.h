// EngineProcedure: the base of the engine-backed test store's procedures: their parameter descriptions
// and the results of their last execution.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIResults.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"

namespace Orvex::EngineTestStore {

class EngineProcedure : public SQLEngine::DSIExtProcedure {
public:
    explicit EngineProcedure(const char16_t* name);
    ~EngineProcedure() override;

    const std::vector<Support::AutoPtr<SQLEngine::DSIExtParameterDescription>>* GetParameters() override;

protected:
    // kind is ODBC's: 1 input, 4 output, 5 return value. Parameters are added in order.
    void AddParameter(const char16_t* name, int16_t kind, int16_t sqlType);
    // The last execution's results; none before the first.
    DSI::IResults* CreateResults() override { return m_results.get(); }

    Support::AutoPtr<DSI::DSIResults> m_results;

private:
    std::vector<Support::AutoPtr<SQLEngine::DSIExtParameterDescription>> m_parameters;
};

}  // namespace Orvex::EngineTestStore
