#include "ODBC/StatementStateNeedData.h"

#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementStateNeedDataClass = "StatementStateNeedData";

}  // namespace

StatementStateNeedData::StatementStateNeedData(Statement& statement, ResumeKind resumeKind)
    : StatementState(statement), m_resumeKind(resumeKind) {}

StatementStateNeedData::~StatementStateNeedData() = default;

StatementState::Next StatementStateNeedData::MakeCancelState() {
    switch (m_resumeKind) {
    case PreparedWithResultSet:
        return Next(new StatementState3(m_statement));
    case PreparedWithoutResultSet:
        return Next(new StatementState2(m_statement));
    default:
        return Next(new StatementState1(m_statement));
    }
}

StatementState::Next StatementStateNeedData::MakeCompletedState() {
    if (m_resumeKind == DirectWithResultSet || m_resumeKind == PreparedWithResultSet) {
        return Next(new StatementState5(m_statement));
    }
    return Next(new StatementState4(m_statement));
}

void StatementStateNeedData::AbandonDataAtExecution() {
    try {
        if (QueryManagerBase* queryManager = m_statement.GetQueryManager()) {
            queryManager->Cancel();
        }
    } catch (...) {
        // The sequence ends whatever the executor says; the next execution starts afresh.
    }
}

StatementState::Result StatementStateNeedData::FailSequence(const char* className, const char* functionName) {
    PostCurrentException(className, functionName);
    AbandonDataAtExecution();
    return {MakeCancelState(), SQL_ERROR};
}

StatementState::Next StatementStateNeedData::SQLCancel() {
    LogEntrance(kStatementStateNeedDataClass, "SQLCancel");
    AbandonDataAtExecution();
    // While a call of this statement runs on another thread, that call decides where the statement
    // ends: building the resume state here (S1 drops the query manager) would pull its data away.
    if (m_statement.IsInCancelableCall()) {
        return nullptr;
    }
    return MakeCancelState();
}

void StatementStateNeedData::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER, SQLINTEGER) {
    LogEntrance(kStatementStateNeedDataClass, "SQLSetStmtAttrW");
    if (IsCursorAttribute(attribute)) {
        Fail(StatementDiag::AttributeCannotBeSetNow, "AttrCantBeSetNow");
    }
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

// Everything else waits until the data-at-execution sequence is complete or cancelled.
void StatementStateNeedData::SQLBindCol(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLBindCol");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateNeedData::SQLBindParameter(SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                              SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLBindParameter");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Next StatementStateNeedData::SQLCloseCursor() {
    LogEntrance(kStatementStateNeedDataClass, "SQLCloseCursor");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER,
                                                                SQLSMALLINT, SQLSMALLINT*, SQLLEN*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLColAttributeW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateNeedData::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                                             SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLDescribeColW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::EndTransaction(SQLSMALLINT) {
    LogEntrance(kStatementStateNeedDataClass, "EndTransaction");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLExecDirectW(SQLWCHAR*, SQLINTEGER) {
    LogEntrance(kStatementStateNeedDataClass, "SQLExecDirectW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLExecute() {
    LogEntrance(kStatementStateNeedDataClass, "SQLExecute");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLFetch() {
    LogEntrance(kStatementStateNeedDataClass, "SQLFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kStatementStateNeedDataClass, "SQLFetchScroll");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Next StatementStateNeedData::SQLFreeStmt(SQLUSMALLINT) {
    LogEntrance(kStatementStateNeedDataClass, "SQLFreeStmt");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                          SQLLEN*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLGetData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLMoreResults() {
    LogEntrance(kStatementStateNeedDataClass, "SQLMoreResults");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateNeedData::SQLNumParams(SQLSMALLINT*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLNumParams");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateNeedData::SQLNumResultCols(SQLSMALLINT*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLNumResultCols");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLPrepareW(SQLWCHAR*, SQLINTEGER) {
    LogEntrance(kStatementStateNeedDataClass, "SQLPrepareW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

SQLRETURN StatementStateNeedData::SQLRowCount(SQLLEN*) {
    LogEntrance(kStatementStateNeedDataClass, "SQLRowCount");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateNeedData::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT) {
    LogEntrance(kStatementStateNeedDataClass, "SQLSetCursorNameW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementStateNeedDataClass, "SQLSetPos");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateNeedData::ExecuteCatalogFunction(int32_t,
                                                                      std::vector<Support::Variant>&) {
    LogEntrance(kStatementStateNeedDataClass, "ExecuteCatalogFunction");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

}  // namespace Orvex::ODBC
