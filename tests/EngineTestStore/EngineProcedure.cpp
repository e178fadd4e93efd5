#include "EngineTestStore/EngineProcedure.h"

#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::EngineTestStore {

EngineProcedure::EngineProcedure(const char16_t* name)
    : DSIExtProcedure(Support::orvex_wstring(), Support::orvex_wstring(), Support::orvex_wstring(name)) {}

EngineProcedure::~EngineProcedure() = default;

const std::vector<Support::AutoPtr<SQLEngine::DSIExtParameterDescription>>* EngineProcedure::GetParameters() {
    return &m_parameters;
}

void EngineProcedure::AddParameter(const char16_t* name, int16_t kind, int16_t sqlType) {
    Support::AutoPtr<SQLEngine::DSIExtParameterDescription> parameter(
        new SQLEngine::DSIExtParameterDescription());
    parameter->m_name = Support::orvex_wstring(name);
    parameter->m_isUnnamed = false;
    parameter->m_kind = kind;
    parameter->m_parameterIndex = static_cast<uint16_t>(m_parameters.size());
    parameter->m_type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, false, 0);
    m_parameters.push_back(std::move(parameter));
}

}  // namespace Orvex::EngineTestStore
