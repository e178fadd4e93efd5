#include "SQLEngine/DSIExt/DSIExtPropertySnapshot.h"

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::AttributeData;

DSIExtPropertySnapshot::DSIExtPropertySnapshot(const PropertyMap& properties) {
    for (const auto& [key, value] : properties) {
        AttributeData* copy = m_properties.emplace(key, value->Clone()).first->second.get();
        if (IsEngineKey(key)) {
            m_engineKeys[key] = {copy, DSIExtDataEngineContext::IsExactlyYes(copy)};
        }
    }
}

AttributeData* DSIExtPropertySnapshot::Get(int32_t key) const {
    AttributeData* value = Find(key);
    if (value == nullptr) {
        ThrowUnknownProperty(key);
    }
    return value;
}

void DSIExtPropertySnapshot::ThrowUnknownProperty(int32_t key) {
    throw SESqlErrorException(SESqlError(SESqlErrorId::InvalidDataEngineProp),
                              {Support::NumberConverter::ConvertInt32ToWString(key)});
}

AttributeData* DSIExtPropertySnapshot::FindOther(int32_t key) const {
    auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : found->second.get();
}

bool DSIExtPropertySnapshot::IsExactlyYesElsewhere(int32_t key) const {
    return DSIExtDataEngineContext::IsExactlyYes(Get(key));
}

}  // namespace Orvex::SQLEngine
