// StatementState5: state S5, cursor opened and not yet positioned.
#pragma once

#include "ODBC/StatementStateCursor.h"

namespace Orvex::ODBC {

class StatementState5 : public StatementStateCursor {
public:
    // Opens the cursor on the current result; throws "NoAvailableResultSet" without one.
    explicit StatementState5(Statement& statement);
    ~StatementState5() override;

    Result SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                            SQLUSMALLINT* rowStatusArray) override;
    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
};

}  // namespace Orvex::ODBC
