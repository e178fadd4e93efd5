// DSIExtDataEngineContext: the per-statement state the SQL engine reads while a statement is built and
// executed: connection and engine properties, and the statement's dynamic parameters.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEParameter;

// Holds the property values the statement's connection and data engine answered when the statement
// was prepared; it outlives every tree built for its statement.
class DSIExtDataEngineContext {
public:
    using PropertyMap = std::map<int32_t, Support::AutoPtr<Support::AttributeData>>;

    DSIExtDataEngineContext(PropertyMap connectionProperties, PropertyMap engineProperties);
    virtual ~DSIExtDataEngineContext();

    // Stays owned by the context. A key the connection did not answer throws "InvalidArgument".
    Support::AttributeData* GetConnectionProperty(int32_t key);
    // Stays owned by the context. An unknown key throws SQL error 120 "InvalidDataEngineProp".
    Support::AttributeData* GetProperty(int32_t key);
    // True when the application calls the wide-character entry points (connection property 17 is 0):
    // character literals are then wide.
    bool GetLiteralFlag() const { return m_literalFlag; }
    // Not owned: the tree owns its parameters.
    void AddParameter(AEParameter* parameter);
    const std::vector<AEParameter*>& GetAllParameters() const { return m_allParameters; }

private:
    PropertyMap m_connectionProperties;
    PropertyMap m_engineProperties;
    std::vector<AEParameter*> m_allParameters;
    bool m_literalFlag = false;
};

}  // namespace Orvex::SQLEngine
