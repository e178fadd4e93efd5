// EnvironmentState: the base of the environment's states, one operation per ODBC call that reaches
// an environment.
#pragma once

#include <utility>

#include <sqltypes.h>

#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class Environment;
class EnvironmentState;

// The next state (none keeps the current one) and the call's return code.
using EnvironmentStateResult = std::pair<Support::AutoPtr<EnvironmentState>, SQLRETURN>;

// The environment calls its state under the environment lock; a state keeps no data of its own.
class EnvironmentState {
public:
    explicit EnvironmentState(Environment& environment) : m_environment(environment) {}
    virtual ~EnvironmentState() = default;

    EnvironmentState(const EnvironmentState&) = delete;
    EnvironmentState& operator=(const EnvironmentState&) = delete;

    virtual EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                                  SQLHANDLE* outputHandle) = 0;
    virtual EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                              SQLSMALLINT completionType) = 0;
    virtual Support::AutoPtr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) = 0;
    virtual void SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) = 0;
    void SQLGetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                       SQLINTEGER* stringLength);

protected:
    // Makes a connection with its data store connection, registers it with the driver and writes its
    // handle; the environment owns it from then on.
    void AllocateConnection(SQLSMALLINT handleType, SQLHANDLE* outputHandle);
    void LogEntrance(const char* className, const char* functionName);

    Environment& m_environment;
};

}  // namespace Orvex::ODBC
