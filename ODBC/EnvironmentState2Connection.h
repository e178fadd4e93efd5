// EnvironmentState2Connection: an environment with at least one connection; its attributes are fixed.
#pragma once

#include "ODBC/EnvironmentState.h"

namespace Orvex::ODBC {

class EnvironmentState2Connection : public EnvironmentState {
public:
    using EnvironmentState::EnvironmentState;

    EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                          SQLHANDLE* outputHandle) override;
    EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                      SQLSMALLINT completionType) override;
    // Back to EnvironmentState1Allocated when the last connection was freed.
    Support::AutoPtr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    void SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
};

}  // namespace Orvex::ODBC
