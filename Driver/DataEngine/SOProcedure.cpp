#include "Driver/DataEngine/SOProcedure.h"

namespace Orvex::SparkODBC {

SOProcedure::SOProcedure(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                         const Support::orvex_wstring& procedure)
    : DSIExtProcedure(catalog, schema, procedure) {}

SOProcedure::~SOProcedure() = default;

void SOProcedure::Execute(const std::vector<SQLEngine::DSIExtParameterValue*>&) {}

const std::vector<Support::AutoPtr<SQLEngine::DSIExtParameterDescription>>* SOProcedure::GetParameters() {
    return nullptr;
}

DSI::IResults* SOProcedure::CreateResults() {
    return nullptr;
}

}  // namespace Orvex::SparkODBC
