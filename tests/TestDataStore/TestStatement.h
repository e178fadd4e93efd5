// TestStatement: a statement of the test data store.
#pragma once

#include "DSI/DSIStatement.h"

namespace Orvex::TestDataStore {

class TestStatement : public DSI::DSIStatement {
public:
    explicit TestStatement(DSI::IConnection* in_connection) : DSIStatement(in_connection, true) {}

    Support::AutoPtr<DSI::IDataEngine> CreateDataEngine() override;
};

}  // namespace Orvex::TestDataStore
