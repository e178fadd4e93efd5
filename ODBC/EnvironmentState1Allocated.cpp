#include "ODBC/EnvironmentState1Allocated.h"

#include <sql.h>

#include "ODBC/Environment.h"
#include "ODBC/EnvironmentAttributes.h"
#include "ODBC/EnvironmentState2Connection.h"
#include "ODBC/ODBCInternalException.h"

namespace Orvex::ODBC {

EnvironmentStateResult EnvironmentState1Allocated::SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE,
                                                                  SQLHANDLE* outputHandle) {
    LogEntrance("EnvironmentState1Allocated", "SQLAllocHandle");
    AllocateConnection(handleType, outputHandle);
    return {Support::AutoPtr<EnvironmentState>(new EnvironmentState2Connection(m_environment)), SQL_SUCCESS};
}

EnvironmentStateResult EnvironmentState1Allocated::SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) {
    return {nullptr, SQL_ERROR};
}

Support::AutoPtr<EnvironmentState> EnvironmentState1Allocated::SQLFreeHandle(SQLSMALLINT, SQLHANDLE) {
    throw ODBCInternalException(u"InvalidFreeHandleOperationInEnvAllocState");
}

void EnvironmentState1Allocated::SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value,
                                               SQLINTEGER stringLength) {
    LogEntrance("EnvironmentState1Allocated", "SQLSetEnvAttr");
    m_environment.GetAttributes().SetAttribute(attribute, value, stringLength);
}

}  // namespace Orvex::ODBC
