// StatementState4: state S4, executed without a result set.
#pragma once

#include "ODBC/StatementStateExecuted.h"

namespace Orvex::ODBC {

class StatementState4 : public StatementStateExecuted {
public:
    explicit StatementState4(Statement& statement);
    ~StatementState4() override;

    Result SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    Result SQLExecute() override;
    Result SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                            SQLUSMALLINT* rowStatusArray) override;
    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
    Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
};

}  // namespace Orvex::ODBC
