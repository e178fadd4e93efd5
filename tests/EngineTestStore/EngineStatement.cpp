#include "EngineTestStore/EngineStatement.h"

#include "EngineTestStore/EngineConnection.h"
#include "EngineTestStore/EngineDataEngine.h"

namespace Orvex::EngineTestStore {

EngineStatement::EngineStatement(EngineConnection* connection)
    : DSIStatement(connection, true), m_connection(*connection) {}

Support::AutoPtr<DSI::IDataEngine> EngineStatement::CreateDataEngine() {
    return Support::AutoPtr<DSI::IDataEngine>(new EngineDataEngine(this, m_connection));
}

}  // namespace Orvex::EngineTestStore
