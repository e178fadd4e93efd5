// QuarnOdbcFunctions: the ODBC calls the data source test makes, bound either to the driver's own
// functions (inside the driver, where a call must not go round through the Driver Manager) or to the
// Driver Manager's (in a program that carries the setup code).
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace Orvex::Quarn {

struct QuarnOdbcFunctions {
    SQLRETURN (*allocHandle)(SQLSMALLINT handleType, SQLHANDLE input, SQLHANDLE* output);
    SQLRETURN (*setEnvAttr)(SQLHENV environment, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length);
    SQLRETURN(*driverConnectW)
    (SQLHDBC connection, SQLHWND window, SQLWCHAR* in, SQLSMALLINT inLength, SQLWCHAR* out,
     SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT completion);
    SQLRETURN(*getDiagRecW)
    (SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT record, SQLWCHAR* state, SQLINTEGER* nativeError,
     SQLWCHAR* message, SQLSMALLINT capacity, SQLSMALLINT* length);
    SQLRETURN (*disconnect)(SQLHDBC connection);
    SQLRETURN (*freeHandle)(SQLSMALLINT handleType, SQLHANDLE handle);

    // The ODBC layer's own functions of the module the setup code is linked into.
    static const QuarnOdbcFunctions& GetDriverFunctions();
    // The Driver Manager's, from libodbc.so.2, loaded on the first call and kept; null when the library
    // or one of the six cannot be found.
    static const QuarnOdbcFunctions* GetDriverManagerFunctions();
};

}  // namespace Orvex::Quarn
