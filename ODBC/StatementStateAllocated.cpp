#include "ODBC/StatementStateAllocated.h"

#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementStateAllocatedClass = "StatementStateAllocated";

}  // namespace

StatementStateAllocated::StatementStateAllocated(Statement& statement) : StatementState(statement) {
    // Entering S1 always forgets what was prepared or executed before.
    m_statement.SetPrepared(false);
    m_statement.SetQueryManager(nullptr);
}

StatementStateAllocated::~StatementStateAllocated() = default;

StatementState::Result StatementStateAllocated::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER,
                                                                 SQLSMALLINT, SQLSMALLINT*, SQLLEN*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLColAttributeW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateAllocated::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                              SQLSMALLINT*, SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLDescribeColW");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::EndTransaction(SQLSMALLINT) {
    LogEntrance(kStatementStateAllocatedClass, "EndTransaction");
    return {nullptr, SQL_SUCCESS};
}

StatementState::Result StatementStateAllocated::SQLExecDirectW(SQLWCHAR* statementText,
                                                               SQLINTEGER textLength) {
    LogEntrance(kStatementStateAllocatedClass, "SQLExecDirectW");
    return EnterAfterExecDirect(InternalExecDirect(statementText, textLength));
}

StatementState::Result StatementStateAllocated::SQLExecute() {
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::SQLFetch() {
    LogEntrance(kStatementStateAllocatedClass, "SQLFetch");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::SQLFetchScroll(SQLSMALLINT, SQLLEN) {
    LogEntrance(kStatementStateAllocatedClass, "SQLFetchScroll");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                           SQLLEN*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLGetData");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateAllocated::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                              SQLINTEGER* stringLength) {
    LogEntrance(kStatementStateAllocatedClass, "SQLGetStmtAttrW");
    if (attribute == SQL_ATTR_ROW_NUMBER) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementStateAllocated::SQLMoreResults() {
    LogEntrance(kStatementStateAllocatedClass, "SQLMoreResults");
    return {nullptr, SQL_NO_DATA};
}

void StatementStateAllocated::SQLNumParams(SQLSMALLINT*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLNumParams");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

void StatementStateAllocated::SQLNumResultCols(SQLSMALLINT*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLNumResultCols");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

SQLRETURN StatementStateAllocated::SQLRowCount(SQLLEN*) {
    LogEntrance(kStatementStateAllocatedClass, "SQLRowCount");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementStateAllocatedClass, "SQLSetPos");
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Result StatementStateAllocated::ExecuteCatalogFunction(
    int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance(kStatementStateAllocatedClass, "ExecuteCatalogFunction");
    try {
        RunCatalogFunction(catalogFunctionId, arguments);
        return {Next(new StatementState5(m_statement)), SQL_SUCCESS};
    } catch (...) {
        // S1 holds no result: a catalog result that could not become a cursor is dropped too.
        m_statement.SetQueryManager(nullptr);
        throw;
    }
}

}  // namespace Orvex::ODBC
