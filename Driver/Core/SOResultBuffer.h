// SOResultBuffer: the result columns of a query context: those the caller knew from preparation, or
// those built from the server's result schema.
#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::SparkODBC {

class SOResultBuffer {
public:
    // Borrowed. When set, their names replace the server's, and no more columns than they count are
    // built.
    DSI::IColumns* givenColumns = nullptr;
    // The server's result must have exactly the given columns, by number and name (the statement's
    // "*" was sent as such): other columns mean its table changed after the statement was prepared.
    bool givenColumnsExact = false;
    Support::AutoPtr<DSI::DSIResultSetColumns> builtColumns;
    // The given or the built columns; borrowed from one of them.
    DSI::IColumns* columnsInUse = nullptr;
    // True once the built columns were made after an execution: the description of every later one.
    bool schemaBuilt = false;
};

}  // namespace Orvex::SparkODBC
