// StatementState6: state S6, cursor positioned by SQLFetch or SQLFetchScroll.
#pragma once

#include "ODBC/StatementStateCursor.h"

namespace Orvex::ODBC {

class StatementState6 : public StatementStateCursor {
public:
    explicit StatementState6(Statement& statement);
    ~StatementState6() override;

    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
};

}  // namespace Orvex::ODBC
