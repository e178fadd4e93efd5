// StatementStateAllocated: the common part of state S1: a statement with nothing prepared or executed.
// Entering it forgets any prepared statement and result.
#pragma once

#include "ODBC/StatementState.h"

namespace Orvex::ODBC {

class StatementStateAllocated : public StatementState {
public:
    explicit StatementStateAllocated(Statement& statement);
    ~StatementStateAllocated() override;

    Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                            SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength, SQLLEN* numericAttribute) override;
    void SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName, SQLSMALLINT bufferLength,
                         SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                         SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) override;
    Result EndTransaction(SQLSMALLINT completionType) override;
    Result SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    Result SQLExecute() override;
    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLMoreResults() override;
    void SQLNumParams(SQLSMALLINT* parameterCount) override;
    void SQLNumResultCols(SQLSMALLINT* columnCount) override;
    SQLRETURN SQLRowCount(SQLLEN* rowCount) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                  std::vector<Support::Variant>& arguments) override;
};

}  // namespace Orvex::ODBC
