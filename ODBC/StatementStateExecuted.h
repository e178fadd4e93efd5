// StatementStateExecuted: the common part of state S4: executed, no cursor.
#pragma once

#include "ODBC/StatementState.h"

namespace Orvex::ODBC {

class StatementStateExecuted : public StatementState {
public:
    explicit StatementStateExecuted(Statement& statement);
    ~StatementStateExecuted() override;

    Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                            SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength, SQLLEN* numericAttribute) override;
    void SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName, SQLSMALLINT bufferLength,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) override;
    Result EndTransaction(SQLSMALLINT completionType) override;
    Next SQLFreeStmt(SQLUSMALLINT option) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLMoreResults() override;
    void SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                  std::vector<Support::Variant>& arguments) override;
};

}  // namespace Orvex::ODBC
