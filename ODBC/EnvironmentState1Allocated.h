// EnvironmentState1Allocated: an environment without connections; its attributes may still be set.
#pragma once

#include "ODBC/EnvironmentState.h"

namespace Orvex::ODBC {

class EnvironmentState1Allocated : public EnvironmentState {
public:
    using EnvironmentState::EnvironmentState;

    EnvironmentStateResult SQLAllocHandle(SQLSMALLINT handleType, SQLHANDLE inputHandle,
                                          SQLHANDLE* outputHandle) override;
    // SQL_ERROR without a record: there is nothing to end.
    EnvironmentStateResult SQLEndTran(SQLSMALLINT handleType, SQLHANDLE handle,
                                      SQLSMALLINT completionType) override;
    Support::AutoPtr<EnvironmentState> SQLFreeHandle(SQLSMALLINT handleType, SQLHANDLE handle) override;
    void SQLSetEnvAttr(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
};

}  // namespace Orvex::ODBC
