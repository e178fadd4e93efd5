// SOProcedure: a server function called as a stored procedure: it takes no parameters and hands back
// only an unknown row count, since the server runs functions inside queries, not on their own.
#pragma once

#include <vector>

#include "SQLEngine/DSIExt/DSIExtProcedure.h"

namespace Orvex::SparkODBC {

class SOProcedure : public SQLEngine::DSIExtProcedure {
public:
    SOProcedure(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                const Support::orvex_wstring& procedure);
    ~SOProcedure() override;

    // Nothing to run.
    void Execute(const std::vector<SQLEngine::DSIExtParameterValue*>& arguments) override;
    // None.
    const std::vector<Support::AutoPtr<SQLEngine::DSIExtParameterDescription>>* GetParameters() override;

protected:
    // None: the base then answers one row count of -1.
    DSI::IResults* CreateResults() override;
};

}  // namespace Orvex::SparkODBC
