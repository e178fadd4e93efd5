// StatementState2: state S2, prepared without a result set.
#pragma once

#include "ODBC/StatementStatePrepared.h"

namespace Orvex::ODBC {

class StatementState2 : public StatementStatePrepared {
public:
    explicit StatementState2(Statement& statement);
    ~StatementState2() override;

    Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                            SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength, SQLLEN* numericAttribute) override;
    void SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName, SQLSMALLINT bufferLength,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) override;
    Result SQLExecute() override;
};

}  // namespace Orvex::ODBC
