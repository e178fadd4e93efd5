// AEStatementBuilderBase: the base of the builders that turn a parse tree into one statement; they
// work on the statement's data engine and make their own query scopes.
#pragma once

#include "SQLEngine/AEProcessor/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

class AEStatementBuilderBase : public AEBuilderBaseT<AEStatement, Support::AutoPtr<AEStatement>> {
public:
    // The engine is not owned; null throws "InvalidArgument".
    explicit AEStatementBuilderBase(DSIExtSqlDataEngine* dataEngine);

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }

private:
    DSIExtSqlDataEngine* m_dataEngine;
};

}  // namespace Orvex::SQLEngine
