#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

namespace {
constexpr int32_t kAnsiAppProperty = 17;
}  // namespace

DSIExtDataEngineContext::DSIExtDataEngineContext(PropertyMap connectionProperties,
                                                 PropertyMap engineProperties)
    : m_connectionProperties(std::move(connectionProperties)),
      m_engineProperties(std::move(engineProperties)) {
    auto ansiApp = m_connectionProperties.find(kAnsiAppProperty);
    m_literalFlag = ansiApp != m_connectionProperties.end() && ansiApp->second->GetInt32Value() == 0;
}

DSIExtDataEngineContext::~DSIExtDataEngineContext() = default;

Support::AttributeData* DSIExtDataEngineContext::GetConnectionProperty(int32_t key) {
    auto found = m_connectionProperties.find(key);
    if (found == m_connectionProperties.end()) {
        ThrowSEInvalidArgument("DSIExtDataEngineContext", __LINE__);
    }
    return found->second.get();
}

Support::AttributeData* DSIExtDataEngineContext::GetProperty(int32_t key) {
    auto found = m_engineProperties.find(key);
    if (found == m_engineProperties.end()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidDataEngineProp),
                                  {Support::NumberConverter::ConvertInt32ToWString(key)});
    }
    return found->second.get();
}

void DSIExtDataEngineContext::AddParameter(AEParameter* parameter) {
    m_allParameters.push_back(parameter);
}

}  // namespace Orvex::SQLEngine
