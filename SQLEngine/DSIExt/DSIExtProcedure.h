// DSIExtProcedure: a stored procedure as the data source describes it: its names, its parameters and
// the results it hands back when called.
#pragma once

#include <vector>

#include "SQLEngine/DSIExt/DSIExtParameterDescription.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IResults;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtParameterValue;

// Shared through SharedPtr by the data engine, the algebra tree and the catalog sources.
class DSIExtProcedure : public SERefCountedT<DSIExtProcedure> {
public:
    // An empty procedure name throws "LogicError".
    DSIExtProcedure(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
                    const Support::orvex_wstring& procedure);
    virtual ~DSIExtProcedure();

    DSIExtProcedure(const DSIExtProcedure&) = delete;
    DSIExtProcedure& operator=(const DSIExtProcedure&) = delete;

    // Closes the cursor of every result of GetResults and leaves them rewound.
    virtual void CloseCursors();
    // Runs the procedure with the argument values the call built, in parameter order.
    virtual void Execute(const std::vector<DSIExtParameterValue*>& arguments) = 0;
    virtual void GetCatalogName(Support::orvex_wstring& out_name);
    // The parameter descriptions in order (a return value first), or null when there are none. Owned by
    // the procedure.
    virtual const std::vector<Support::AutoPtr<DSIExtParameterDescription>>* GetParameters() = 0;
    virtual void GetProcedureName(Support::orvex_wstring& out_name);
    // CreateResults' answer, asked afresh on each call; when it has none, one row-count result of -1
    // that the procedure keeps and hands out from then on. Owned by the procedure.
    virtual DSI::IResults* GetResults();
    virtual void GetSchemaName(Support::orvex_wstring& out_name);
    // The first parameter description is of kind 5 (return value).
    virtual bool HasReturnValue();

protected:
    // The procedure's own results, owned by the procedure, or null.
    virtual DSI::IResults* CreateResults() = 0;

private:
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_procedure;
    Support::AutoPtr<DSI::IResults> m_defaultResults;
};

}  // namespace Orvex::SQLEngine
