#include "ODBC/EnvironmentState2Connection.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

EnvironmentStateResult EnvironmentState2Connection::SQLAllocHandle(SQLSMALLINT handleType,
                                                                   SQLHANDLE inputHandle,
                                                                   SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

EnvironmentStateResult EnvironmentState2Connection::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                                               SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<EnvironmentState> EnvironmentState2Connection::SQLFreeHandle(SQLSMALLINT handleType,
                                                                              SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentState2Connection::SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value,
                                                SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
