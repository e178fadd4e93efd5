// SqlDataFactory: makes the value cell kind that suits a SQL type description.
#pragma once

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

class SqlTypeMetadata;

// Stateless; a data source may install a subclass whose hook makes its own cell kinds.
class SqlDataFactory {
public:
    virtual ~SqlDataFactory();

    // The hook answers first; otherwise the kind of the description's TDW type. The cell borrows the
    // description. Throws SupportException "SQLTDWTypeNotSupported" for a type that is not a SQL type.
    AutoPtr<SqlData> CreateNewSqlData(SqlTypeMetadata* in_metadata);

    // The installed instance; a built-in default until one is installed.
    static SqlDataFactory& GetInstance();

    // Replaces the installed instance, deleting the previous one; null restores the default. Only
    // called during driver start-up and shutdown, when no other thread reads the instance.
    static void InstallInstance(AutoPtr<SqlDataFactory> in_instance);

protected:
    // A cell of the data source's own kind, or null for the standard kinds.
    virtual AutoPtr<SqlData> CreateCustomSqlData(SqlTypeMetadata* in_metadata);
};

}  // namespace Orvex::Support
