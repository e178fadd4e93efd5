#include "ODBC/EnvironmentState.h"

#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

void EnvironmentState::SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                     SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentState::AllocateConnection(SQLSMALLINT handleType, SQLHANDLE* outputHandle) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentState::LogEntrance(const char* className, const char* functionName) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
