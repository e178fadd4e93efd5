#include "ODBC/StatementStateExecuted.h"

#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState5.h"

namespace Orvex::ODBC {

namespace {

constexpr const char* kStatementStateExecutedClass = "StatementStateExecuted";

}  // namespace

StatementStateExecuted::StatementStateExecuted(Statement& statement) : StatementState(statement) {}

StatementStateExecuted::~StatementStateExecuted() = default;

StatementState::Result StatementStateExecuted::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT fieldIdentifier,
                                                                SQLPOINTER, SQLSMALLINT,
                                                                SQLSMALLINT* stringLength,
                                                                SQLLEN* numericAttribute) {
    LogEntrance(kStatementStateExecutedClass, "SQLColAttributeW");
    if (fieldIdentifier != SQL_DESC_COUNT) {
        Fail(StatementDiag::PreparedStmtNotCursorSpec, "PreparedStmtNotCursorSpec");
    }
    return SQLColAttribute(fieldIdentifier, stringLength, numericAttribute);
}

void StatementStateExecuted::SQLDescribeColW(SQLUSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                                             SQLULEN*, SQLSMALLINT*, SQLSMALLINT*) {
    LogEntrance(kStatementStateExecutedClass, "SQLDescribeColW");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementStateExecuted::EndTransaction(SQLSMALLINT completionType) {
    LogEntrance(kStatementStateExecutedClass, "EndTransaction");
    switch (GetCursorBehavior(completionType)) {
    case SQL_CB_DELETE:
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    case SQL_CB_CLOSE:
        if (m_statement.IsPrepared()) {
            return {Next(new StatementState2(m_statement)), SQL_SUCCESS};
        }
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    default:
        return {nullptr, SQL_SUCCESS};
    }
}

StatementState::Next StatementStateExecuted::SQLFreeStmt(SQLUSMALLINT option) {
    if (option != SQL_CLOSE) {
        return StatementState::SQLFreeStmt(option);
    }
    LogEntrance(kStatementStateExecutedClass, "SQLFreeStmt");
    if (m_statement.IsPrepared()) {
        return Next(new StatementState2(m_statement));
    }
    m_statement.SetQueryManager(nullptr);
    return Next(new StatementState1(m_statement));
}

StatementState::Result StatementStateExecuted::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                          SQLLEN*) {
    LogEntrance(kStatementStateExecutedClass, "SQLGetData");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

void StatementStateExecuted::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                             SQLINTEGER* stringLength) {
    LogEntrance(kStatementStateExecutedClass, "SQLGetStmtAttrW");
    if (attribute == SQL_ATTR_ROW_NUMBER) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
}

StatementState::Result StatementStateExecuted::SQLMoreResults() {
    LogEntrance(kStatementStateExecutedClass, "SQLMoreResults");
    return MoveToNextResult(false);
}

void StatementStateExecuted::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT) {
    LogEntrance(kStatementStateExecutedClass, "SQLSetCursorNameW");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementStateExecuted::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementStateExecutedClass, "SQLSetPos");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

void StatementStateExecuted::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value,
                                             SQLINTEGER stringLength) {
    LogEntrance(kStatementStateExecutedClass, "SQLSetStmtAttr");
    SetNonCursorAttribute(attribute, value, stringLength, StatementDiag::InvalidCursorState,
                          "InvalidCursorState");
}

StatementState::Result StatementStateExecuted::ExecuteCatalogFunction(
    int32_t catalogFunctionId, std::vector<Support::Variant>& arguments) {
    LogEntrance(kStatementStateExecutedClass, "ExecuteCatalogFunction");
    return CatalogReplacing(kStatementStateExecutedClass, catalogFunctionId, arguments);
}

}  // namespace Orvex::ODBC
