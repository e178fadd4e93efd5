#include "TestDataStore/TestStatement.h"

#include "TestDataStore/TestDataEngine.h"

namespace Orvex::TestDataStore {

Support::AutoPtr<DSI::IDataEngine> TestStatement::CreateDataEngine() {
    return Support::AutoPtr<DSI::IDataEngine>(new TestDataEngine(this));
}

}  // namespace Orvex::TestDataStore
