// StatementStatePrepared: the common part of states S2 and S3: a statement prepared and not yet executed.
#pragma once

#include "ODBC/StatementState.h"

namespace Orvex::ODBC {

class StatementStatePrepared : public StatementState {
public:
    explicit StatementStatePrepared(Statement& statement);
    ~StatementStatePrepared() override;

    void SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                          SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) override;
    Result EndTransaction(SQLSMALLINT completionType) override;
    Result SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    Result SQLFetch() override;
    Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLMoreResults() override;
    Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    SQLRETURN SQLRowCount(SQLLEN* rowCount) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                  std::vector<Support::Variant>& arguments) override;
};

}  // namespace Orvex::ODBC
