// SOCustomBehaviorProvider: the engine's behaviour hooks for the driver: every default stays, and CREATE
// TABLE columns come from SOColumnFactory.
#pragma once

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

namespace Orvex::SparkODBC {

class SOCustomBehaviorProvider : public SQLEngine::DSIExtCustomBehaviorProvider {
public:
    void InitializeColumnFactory(SQLEngine::DSIExtSqlDataEngine* dataEngine) override;
};

}  // namespace Orvex::SparkODBC
