// StatementState7: state S7, cursor positioned by SQLExtendedFetch.
#pragma once

#include "ODBC/StatementStateCursor.h"

namespace Orvex::ODBC {

class StatementState7 : public StatementStateCursor {
public:
    explicit StatementState7(Statement& statement);
    ~StatementState7() override;

    Result SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                            SQLUSMALLINT* rowStatusArray) override;
    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
};

}  // namespace Orvex::ODBC
