// SOLockableHiveTemporaryTable: the manager's slot for one temporary-table name: the table, while it
// exists, and the lock that every use of it takes.
#pragma once

#include "Driver/DataEngine/SOHiveTemporaryTable.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::SparkODBC {

struct SOLockableHiveTemporaryTable {
    // Null while no table of the name exists.
    Support::AutoPtr<SOHiveTemporaryTable> table;
    Support::CriticalSection section;
};

}  // namespace Orvex::SparkODBC
