#include "ODBC/EnvironmentState1Allocated.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

EnvironmentStateResult EnvironmentState1Allocated::SQLAllocHandle(SQLSMALLINT handleType,
                                                                  SQLHANDLE inputHandle,
                                                                  SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

EnvironmentStateResult EnvironmentState1Allocated::SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                                              SQLSMALLINT completionType) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AutoPtr<EnvironmentState> EnvironmentState1Allocated::SQLFreeHandle(SQLSMALLINT handleType,
                                                                             SQLHANDLE handle) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentState1Allocated::SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value,
                                               SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
