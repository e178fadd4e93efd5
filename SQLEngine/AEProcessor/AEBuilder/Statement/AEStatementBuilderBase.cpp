#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilderBase.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

AEStatementBuilderBase::AEStatementBuilderBase(DSIExtSqlDataEngine* dataEngine)
    : AEBuilderBaseT(nullptr), m_dataEngine(dataEngine) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("AEBuilder\\Statement\\AEStatementBuilderBase", __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
