// StatementStateCursor: the common part of states S5 to S7: a cursor is open on a result set.
#pragma once

#include "ODBC/StatementState.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::ODBC {

class StatementStateCursor : public StatementState {
public:
    explicit StatementStateCursor(Statement& statement);
    ~StatementStateCursor() override;

    Next SQLCancel() override;
    Next SQLCloseCursor() override;
    Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                            SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                            SQLSMALLINT* stringLength, SQLLEN* numericAttribute) override;
    Result EndTransaction(SQLSMALLINT completionType) override;
    Result SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    Result SQLExecute() override;
    Next SQLFreeStmt(SQLUSMALLINT option) override;
    Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                      SQLLEN bufferLength, SQLLEN* strLenOrInd) override;
    void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                         SQLINTEGER* stringLength) override;
    Result SQLMoreResults() override;
    Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength) override;
    void SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength) override;
    Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) override;
    void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    bool HasOpenCursor() override;
    Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                  std::vector<Support::Variant>& arguments) override;

protected:
    // A fetch of the rowset in the ARD's array size, under the ARD and IRD locks.
    SQLRETURN DoFetch(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset);
    // The ODBC 2 fetch: the rowset size comes from SQL_ROWSET_SIZE and the rows fetched go to rowCount.
    SQLRETURN DoExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                              SQLUSMALLINT* rowStatusArray);
    // Closes the cursor and names the state the statement goes back to.
    Next CloseCursor();

private:
    // The target description of SQLGetData, taken from the process-wide pool and given back when
    // the state goes; reused by every call so that no call allocates.
    Support::AutoPtr<Support::SqlCData> m_getDataTarget;
};

}  // namespace Orvex::ODBC
