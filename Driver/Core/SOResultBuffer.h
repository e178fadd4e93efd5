// SOResultBuffer: the result columns of a query context: those the caller knew from preparation, or
// those built from the server's result schema.
#pragma once

#include <memory>

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumns.h"

namespace Orvex::SparkODBC {

class SOResultBuffer {
public:
    // Borrowed. When set, their names replace the server's, and no more columns than they count are
    // built.
    DSI::IColumns* givenColumns = nullptr;
    // The server's result must have exactly the given columns, by number and name (the statement's
    // "*" was sent as such): other columns mean its table changed after the statement was prepared.
    bool givenColumnsExact = false;
    // Shared with the context whose result they describe: one holder serves every execution of a
    // statement, and a result an earlier execution left is still read by its own columns.
    std::shared_ptr<DSI::DSIResultSetColumns> builtColumns;
    // The given or the built columns; borrowed from one of them.
    DSI::IColumns* columnsInUse = nullptr;
    // True once the built columns were made after an execution: they name the columns of every later
    // one.
    bool schemaBuilt = false;
    // The built columns last handed out as a description: an application's row descriptor still shows
    // them after a failed execution, when the result that they describe may be gone.
    std::shared_ptr<DSI::DSIResultSetColumns> shownColumns;
};

}  // namespace Orvex::SparkODBC
