#include "Driver/DataEngine/SOCustomBehaviorProvider.h"

#include "Driver/DataEngine/SOColumnFactory.h"

namespace Orvex::SparkODBC {

void SOCustomBehaviorProvider::InitializeColumnFactory(SQLEngine::DSIExtSqlDataEngine* dataEngine) {
    SetColumnFactory(Support::AutoPtr<SQLEngine::IColumnFactory>(new SOColumnFactory(dataEngine)));
}

}  // namespace Orvex::SparkODBC
