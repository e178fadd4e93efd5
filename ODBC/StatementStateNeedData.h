// StatementStateNeedData: the common part of states S8 to S10, waiting for data-at-execution values; it
// refuses everything but the data exchange and knows where to go back to.
#pragma once

#include "ODBC/StatementState.h"

namespace Orvex::ODBC {

class StatementStateNeedData : public StatementState {
public:
    // Where the statement goes when the data-at-execution sequence is cancelled or fails, and where
    // it ends after the statement ran.
    enum ResumeKind : int32_t {
        DirectWithResultSet = 0,
        DirectWithoutResultSet = 1,
        PreparedWithResultSet = 2,
        PreparedWithoutResultSet = 3,
    };

    StatementStateNeedData(Statement& statement, ResumeKind resumeKind);
    ~StatementStateNeedData() override;

    Next SQLCancel() override;
    void SQLBindCol(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                    SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLBindParameter(SQLUSMALLINT parameterNumber, SQLSMALLINT inputOutputType, SQLSMALLINT valueType,
                          SQLSMALLINT parameterType, SQLULEN columnSize, SQLSMALLINT decimalDigits,
                          SQLPOINTER parameterValue, SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    Next SQLCloseCursor() override;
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
    Next SQLFreeStmt(SQLUSMALLINT option) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    Result SQLMoreResults() override;
    void SQLNumParams(SQLSMALLINT* parameterCount) override;
    void SQLNumResultCols(SQLSMALLINT* columnCount) override;
    Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    SQLRETURN SQLRowCount(SQLLEN* rowCount) override;
    void SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                  std::vector<Support::Variant>& arguments) override;

    ResumeKind GetResumeKind() const { return m_resumeKind; }
    // The state after a cancel or a failure of the sequence: S1, S2 or S3.
    Next MakeCancelState();
    // The state once the statement ran: S5 with a result set, else S4.
    Next MakeCompletedState();

protected:
    // Discards the pieces sent so far and stops the executor; never throws.
    void AbandonDataAtExecution();
    // For the operations that end the sequence on failure: post and log the error being handled,
    // abandon the sequence and answer SQL_ERROR with the cancel state.
    Result FailSequence(const char* className, const char* functionName);

    ResumeKind m_resumeKind;
};

}  // namespace Orvex::ODBC
