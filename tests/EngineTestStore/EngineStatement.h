// EngineStatement: a statement of the engine-backed test store; its data engine is the SQL engine.
#pragma once

#include "DSI/DSIStatement.h"

namespace Orvex::EngineTestStore {

class EngineConnection;

class EngineStatement : public DSI::DSIStatement {
public:
    explicit EngineStatement(EngineConnection* connection);

    Support::AutoPtr<DSI::IDataEngine> CreateDataEngine() override;

private:
    EngineConnection& m_connection;
};

}  // namespace Orvex::EngineTestStore
